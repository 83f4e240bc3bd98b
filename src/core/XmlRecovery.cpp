/*
 * Reads UTF-8 text that is not well-formed into a pugixml document. repairedForRecovery mends the
 * text first, then libxml2's recovering parser reads it with its declaration handlers and error
 * reporting cut off, and copyTree rebuilds the parsed tree as pugixml nodes. Namespace
 * declarations become xmlns attributes and prefixed names keep their prefix. Comments, processing
 * instructions and the DTD are not carried over.
 */
#include "core/XmlRecovery.h"

#include "core/XmlRepair.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <limits>
#include <memory>
#include <string>

namespace {

// NONET stops any network fetch; NOERROR and NOWARNING keep the parser's reports quiet.
constexpr int RecoverOptions = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING
    | XML_PARSE_IGNORE_ENC; // the text is UTF-8 already, whatever its declaration says

// Deleters that let unique_ptr free the context and the document with libxml2's own functions on
// every return path.
struct ContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Installed as the structured error handler, so recovered errors are swallowed.
void ignoreError(void*, xmlError*) {}

// A missing name or content reads as empty text, never as a null pointer.
const char* chars(const xmlChar* text)
{
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The prefix "dc" with the name "creator" gives "dc:creator"; an unprefixed or absent namespace
// gives the bare name.
std::string qualifiedName(const xmlNs* ns, const xmlChar* name)
{
    std::string qualified;
    if (ns && ns->prefix)
        qualified.append(chars(ns->prefix)).append(1, ':');
    return qualified.append(chars(name));
}

// An entity reference stays as written, as the strict parser leaves one it does not know.
std::string referenceText(const xmlNode* node)
{
    return std::string(1, '&').append(chars(node->name)).append(1, ';');
}

void copyAttributes(const xmlNode* from, pugi::xml_node to)
{
    // Namespace definitions come first, as xmlns or xmlns:prefix attributes, ahead of the
    // element's own attributes.
    for (const xmlNs* ns = from->nsDef; ns; ns = ns->next) {
        const std::string name = ns->prefix ? std::string("xmlns:").append(chars(ns->prefix)) : std::string("xmlns");
        to.append_attribute(name.c_str()).set_value(chars(ns->href));
    }
    for (const xmlAttr* attribute = from->properties; attribute; attribute = attribute->next) {
        std::string value;
        // An attribute value is the concatenation of its child nodes, with entity references
        // written back as "&name;".
        for (const xmlNode* part = attribute->children; part; part = part->next)
            value += part->type == XML_ENTITY_REF_NODE ? referenceText(part) : std::string(chars(part->content));
        to.append_attribute(qualifiedName(attribute->ns, attribute->name).c_str()).set_value(value.c_str());
    }
}

// Null or empty text counts as blank; only space, tab, LF and CR are white space here.
bool isBlank(const xmlChar* text)
{
    for (const xmlChar* c = text; c && *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            return false;
    }
    return true;
}

// Copies the elements, text, CDATA and entity references; walked without recursion, as the
// document may nest deeply.
void copyTree(const xmlDoc* from, bool keepWhitespace, pugi::xml_document& to)
{
    // Always the pugi counterpart of the current node's parent: descending into children moves it
    // down, the climb below moves it back up.
    pugi::xml_node parent = to;
    for (const xmlNode* node = from->children; node;) {
        switch (node->type) {
        case XML_ELEMENT_NODE: {
            const pugi::xml_node element = parent.append_child(qualifiedName(node->ns, node->name).c_str());
            copyAttributes(node, element);
            if (node->children) {
                parent = element;
                node = node->children;
                continue;
            }
            break;
        }
        case XML_TEXT_NODE:
            // Text directly under the document is never copied.
            if (parent != to && (keepWhitespace || !isBlank(node->content)))
                parent.append_child(pugi::node_pcdata).set_value(chars(node->content));
            break;
        case XML_CDATA_SECTION_NODE:
            parent.append_child(pugi::node_cdata).set_value(chars(node->content));
            break;
        case XML_ENTITY_REF_NODE:
            parent.append_child(pugi::node_pcdata).set_value(referenceText(node).c_str());
            break;
        default: // comments, processing instructions, the DTD
            break;
        }
        // With no next sibling, climb: each element left moves parent up one level, and reaching
        // the document node ends the walk.
        while (node && !node->next) {
            node = node->parent;
            if (node && node->type == XML_ELEMENT_NODE)
                parent = parent.parent();
            else
                node = nullptr; // back at the document
        }
        if (node)
            node = node->next;
    }
}

std::unique_ptr<xmlDoc, DocumentFree> parseRecovering(const QByteArray& utf8)
{
    // xmlInitParser runs once per process, guarded by the function-local static's initialisation.
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    Q_UNUSED(initialised);
    const std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
    if (!context)
        return nullptr;
    // Declarations of the internal subset are read past and dropped: no entity, attribute default
    // or external subset of the document's ever counts, and no error is printed.
    xmlSAXHandler* sax = context->sax;
    sax->entityDecl = nullptr;
    sax->unparsedEntityDecl = nullptr;
    sax->attributeDecl = nullptr;
    sax->elementDecl = nullptr;
    sax->notationDecl = nullptr;
    sax->externalSubset = nullptr;
    sax->resolveEntity = nullptr;
    sax->serror = ignoreError;
    return std::unique_ptr<xmlDoc, DocumentFree>(
        xmlCtxtReadMemory(context.get(), utf8.constData(), int(utf8.size()), nullptr, "UTF-8", RecoverOptions));
}

} // namespace

bool recoverXml(const QByteArray& utf8, bool keepWhitespace, pugi::xml_document& document)
{
    // Emptied first, so every false return leaves the document empty.
    document.reset();
    // xmlCtxtReadMemory takes the length as an int, so longer text is refused.
    if (utf8.size() > std::numeric_limits<int>::max())
        return false;
    const auto recovered = parseRecovering(repairedForRecovery(utf8));
    // Text yielding no root element at all counts as failure.
    if (!recovered || !xmlDocGetRootElement(recovered.get()))
        return false;
    copyTree(recovered.get(), keepWhitespace, document);
    return true;
}
