/*
 * Builds an OPML 2.0 document in memory with pugixml and returns it as UTF-8 bytes. writeOpml
 * writes the declaration, the head title and the body. Feeds without a group go straight under
 * body, and then each group becomes an outline with its feeds nested inside it. appendFeed writes
 * the attributes of every feed in both places.
 */
#include "core/Opml.h"

#include <pugixml.hpp>
#include <sstream>

namespace {

void appendFeed(pugi::xml_node parent, const OpmlFeed& feed)
{
    pugi::xml_node outline = parent.append_child("outline");
    outline.append_attribute("type") = "rss";
    // The feed title fills both text and title. Each QString is converted to UTF-8 before pugixml
    // stores it.
    outline.append_attribute("text") = feed.title.toUtf8().constData();
    outline.append_attribute("title") = feed.title.toUtf8().constData();
    outline.append_attribute("xmlUrl") = feed.address.toUtf8().constData();
}

} // namespace

QByteArray writeOpml(const QString& title, const std::vector<OpmlFeed>& rootFeeds, const std::vector<OpmlGroup>& groups)
{
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node opml = doc.append_child("opml");
    opml.append_attribute("version") = "2.0";
    opml.append_child("head").append_child("title").text() = title.toUtf8().constData();
    pugi::xml_node body = opml.append_child("body");
    for (const OpmlFeed& feed : rootFeeds)
        appendFeed(body, feed);
    for (const OpmlGroup& group : groups) {
        // A group outline carries only its name, with no type or xmlUrl, and its feeds become its
        // children.
        pugi::xml_node outline = body.append_child("outline");
        outline.append_attribute("text") = group.name.toUtf8().constData();
        outline.append_attribute("title") = group.name.toUtf8().constData();
        for (const OpmlFeed& feed : group.feeds)
            appendFeed(outline, feed);
    }
    std::ostringstream out;
    // Two-space indentation, and the bytes are written in UTF-8 to match the declaration above.
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}
