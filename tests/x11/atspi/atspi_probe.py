#!/usr/bin/python3
"""Reads a running program's accessibility tree over AT-SPI, as a screen reader does.

  atspi_probe.py tree PID                     prints every object of the program as JSON lines
  atspi_probe.py do PID ROLE NAME [ACTION]    runs ACTION (default: the first) of the first object
                                              with that role name and name; exit 1 if none

The program must run on the same session bus with its accessibility bridge on.
"""
import json
import sys
import time

import pyatspi


def application(pid, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.2)
    sys.exit("no accessible application with process id %d" % pid)


def walk(node, path=()):
    yield path, node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, path + (i,))


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def describe(path, node):
    states = node.getState()
    return {
        "path": list(path),
        "role": node.getRoleName(),
        "name": node.name,
        "description": node.description,
        "children": node.childCount,
        "actions": actions(node),
        "states": sorted(pyatspi.stateToString(s) for s in states.getStates()),
        "labelledBy": [target.name for relation in node.getRelationSet()
                       if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                       for target in (relation.getTarget(i) for i in range(relation.getNTargets()))],
    }


def main(argv):
    command, pid = argv[1], int(argv[2])
    app = application(pid)
    if command == "tree":
        for path, node in walk(app):
            print(json.dumps(describe(path, node), ensure_ascii=False))
        return 0
    if command == "do":
        role, name = argv[3], argv[4]
        for _, node in walk(app):
            if node.getRoleName() == role and node.name == name:
                action = node.queryAction()
                names = [action.getName(i) for i in range(action.nActions)]
                wanted = argv[5] if len(argv) > 5 else names[0]
                return 0 if action.doAction(names.index(wanted)) else 1
        print("no %s named %r" % (role, name), file=sys.stderr)
        return 1
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
