#pragma once

#include <QObject>
#include <QtGlobal>

// A window's control by its object name, for tests that act as the user would on a control the window
// keeps to itself. A missing control ends the test program with its name, rather than a null pointer
// crash somewhere later.
template <class Control>
Control* child(const QObject* window, const char* objectName)
{
    auto* control = window->findChild<Control*>(QLatin1String(objectName));
    if (!control)
        qFatal("no control named %s of the expected type", objectName);
    return control;
}
