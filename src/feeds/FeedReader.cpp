#include "feeds/FeedReader.h"

#include "core/XmlDocument.h"
#include "feeds/FeedText.h"

namespace {

// The probe's form body, as the feed servers of this program have always received it.
constexpr char ProbeBody[] = "YourName=Qibar&OtherInfo=How   are   you";

// Only the item's own title, link and description count, in any letter case; a later duplicate
// wins, and prefixed children ("dc:title", "media:description") are other elements.
FeedItem readItem(const XmlElement& item)
{
    QString title;
    QString link;
    QString description;
    bool hasLink = false;
    for (const XmlElement& child : item.childNodes()) {
        const QString name = child.nodeName().toLower();
        if (name == u"title") {
            title = child.text();
        } else if (name == u"link") {
            link = child.text();
            hasLink = true;
        } else if (name == u"description") {
            description = child.text();
        }
    }
    return FeedItem{FeedText::title(title), FeedText::link(link), hasLink, FeedText::summary(description)};
}

} // namespace

FeedReader::FeedReader(QObject* parent)
    : QObject(parent)
{
    connect(&m_request, &HttpRequest::finished, this, &FeedReader::onRequestFinished);
}

void FeedReader::setDeadlines(int probeMs, int loadMs)
{
    m_probeDeadlineMs = probeMs;
    m_loadDeadlineMs = loadMs;
}

void FeedReader::fetch(const QString& address)
{
    abort();
    m_url = QUrl(address.trimmed());
    m_stage = Stage::Probe;
    m_request.post(m_url, ProbeBody, {{"Content-Type", "application/x-www-form-urlencoded"}}, m_probeDeadlineMs);
}

void FeedReader::abort()
{
    m_request.abort();
    m_stage = Stage::Idle;
}

FeedResult FeedReader::parse(const QByteArray& bytes, const QString& httpCharset)
{
    XmlDocument document;
    if (!document.loadBytes(bytes, httpCharset))
        return {};
    const std::vector<XmlElement> elements = document.elementsByTag(QStringLiteral("rss/channel/item"));
    if (elements.empty())
        return {};
    FeedResult result;
    result.outcome = FeedResult::Outcome::Items;
    result.items.reserve(elements.size());
    for (const XmlElement& element : elements)
        result.items.push_back(readItem(element));
    return result;
}

QString FeedReader::messageTitle(FeedResult::Outcome outcome)
{
    switch (outcome) {
    case FeedResult::Outcome::NoAddress:
        return NoAddressMessage.toString();
    case FeedResult::Outcome::EmptyChannel:
        return EmptyChannelMessage.toString();
    case FeedResult::Outcome::Items:
        break;
    }
    return QString();
}

void FeedReader::onRequestFinished()
{
    if (m_stage == Stage::Probe)
        onProbeAnswered();
    else if (m_stage == Stage::Load)
        onDocumentLoaded();
}

// No answer at all, or 404, means there is no feed here; any other status (405 for the POST, even
// 500) still gets the document load.
void FeedReader::onProbeAnswered()
{
    const std::optional<int> status = m_request.status();
    if (!status || *status == 404)
        return report(FeedResult{FeedResult::Outcome::NoAddress, {}});
    m_stage = Stage::Load;
    m_request.get(m_url, m_loadDeadlineMs);
}

void FeedReader::onDocumentLoaded()
{
    if (!m_request.succeeded())
        return report(FeedResult{FeedResult::Outcome::EmptyChannel, {}});
    report(parse(m_request.body(), m_request.charset()));
}

void FeedReader::report(const FeedResult& result)
{
    m_stage = Stage::Idle;
    Q_EMIT finished(result);
}
