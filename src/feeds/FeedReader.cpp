/*
 * Drives one fetch as a small state machine over a single HttpRequest. fetch() posts the probe
 * (Stage::Probe), and onRequestFinished routes each answer by stage. onProbeAnswered starts the
 * GET (Stage::Load) with the cache's validators. onDocumentLoaded either reuses the cached result
 * on 304 or hands the body to a background parse (Stage::Parse), whose result onDocumentParsed
 * records and caches. Every end of a fetch goes through fail() or report(), which return the stage
 * to Idle and emit finished() once; the helpers above turn failures, statuses and diagnoses into
 * reasons in the user's language.
 */
#include "feeds/FeedReader.h"

#include "core/FeedList.h"
#include "core/ProxySettings.h"
#include "feeds/FeedParser.h"

#include <QCoreApplication>

namespace {

// The probe's form body, as the feed servers of this program have always received it.
constexpr char ProbeBody[] = "YourName=Qibar&OtherInfo=How   are   you";

// The status of a conditional GET whose validators still match; onDocumentLoaded then reuses the
// remembered result instead of parsing.
constexpr int NotModified = 304;

// Tells where the document's encoding was taken from, for the encoding line of noteDocument;
// Default and any unlisted value reach the final return.
QString encodingReason(EncodingChoice::Source source)
{
    switch (source) {
    case EncodingChoice::Source::ByteOrder:
        return QCoreApplication::translate("FeedReader", "字节顺序标记");
    case EncodingChoice::Source::HttpCharset:
        return QCoreApplication::translate("FeedReader", "HTTP 的 charset");
    case EncodingChoice::Source::Declaration:
        return QCoreApplication::translate("FeedReader", "XML 声明");
    case EncodingChoice::Source::Default:
        break;
    }
    return QCoreApplication::translate("FeedReader", "默认");
}

// A refused connection or an unknown host while a proxy is in use is blamed on the proxy, since
// the proxy is the host the request tried to reach; without a proxy the same errors get messages
// about the server. Unlisted errors fall to the generic message carrying errorString().
QString networkReason(const HttpRequest& request)
{
    const QString detail = request.errorString();
    const QNetworkReply::NetworkError error = request.networkError();
    const bool reachingProxy = error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError;
    if (request.viaProxy() && reachingProxy)
        return QCoreApplication::translate("FeedReader", "无法通过代理服务器连接(%1)").arg(detail);
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return QCoreApplication::translate("FeedReader", "服务器的证书不受信任,没有建立安全连接(%1)").arg(detail);
    case QNetworkReply::ConnectionRefusedError:
        return QCoreApplication::translate("FeedReader", "服务器拒绝了连接");
    case QNetworkReply::HostNotFoundError:
        return QCoreApplication::translate("FeedReader", "找不到服务器 %1").arg(request.url().host());
    case QNetworkReply::RemoteHostClosedError:
        return QCoreApplication::translate("FeedReader", "服务器没有回答完就关闭了连接");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QCoreApplication::translate("FeedReader", "服务器长时间没有回答");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return QCoreApplication::translate("FeedReader", "无法通过代理服务器连接(%1)").arg(detail);
    case QNetworkReply::TooManyRedirectsError:
        return QCoreApplication::translate("FeedReader", "服务器转向的次数太多");
    case QNetworkReply::InsecureRedirectError:
        return QCoreApplication::translate("FeedReader", "服务器把安全的 https 地址转向了不安全的 http 地址");
    default:
        return QCoreApplication::translate("FeedReader", "网络错误(%1)").arg(detail);
    }
}

// Why a request brought no document, in the user's language.
QString requestReason(const HttpRequest& request)
{
    // The timeout and size messages quote their bounds converted from milliseconds and bytes; a
    // 30000 ms deadline, for example, reads as 30 seconds. None yields an empty reason.
    switch (request.failure()) {
    case HttpRequest::Failure::NotFetchable:
        return QCoreApplication::translate("FeedReader", "新闻地址不是 http 或 https 地址");
    case HttpRequest::Failure::TimedOut:
        return QCoreApplication::translate("FeedReader", "服务器在 %1 秒内没有给出完整的回答").arg(request.deadlineMs() / 1000.0);
    case HttpRequest::Failure::HeadersTimedOut:
        return QCoreApplication::translate("FeedReader", "服务器在 %1 秒内没有发完回答的状态和头部")
            .arg(HttpRequest::HeaderDeadlineMs / 1000.0);
    case HttpRequest::Failure::TooLarge:
        // Integer division, so a limit that is not a whole number of megabytes shows rounded down.
        return QCoreApplication::translate("FeedReader", "回答超过 %1 MB,没有读取").arg(HttpRequest::MaxBodyBytes / (1024 * 1024));
    case HttpRequest::Failure::Incomplete:
        return QCoreApplication::translate("FeedReader", "下载不完整:压缩的回答在传输中被截断");
    case HttpRequest::Failure::BadEncoding:
        return QCoreApplication::translate("FeedReader", "回答的压缩数据已损坏");
    case HttpRequest::Failure::Network:
        return networkReason(request);
    case HttpRequest::Failure::SharedShutDown:
        return QCoreApplication::translate("FeedReader",
                                           "同一服务器(或代理)上另一个新闻源的回答头部没有结束,"
                                           "连接被一起关闭了;再试一次也是这样,下一轮会重新读取");
    case HttpRequest::Failure::None:
        break;
    }
    return QString();
}

QString statusReason(int status)
{
    return QCoreApplication::translate("FeedReader", "服务器回答 HTTP %1").arg(status);
}

// Why a document that arrived shows the empty-channel message.
QString emptyReason(const FeedDiagnosis& diagnosis, std::optional<int> status)
{
    // A status of 400 or more explains the empty channel by itself, ahead of anything the parse
    // found.
    if (status && *status >= 400)
        return statusReason(*status);
    const QString found = diagnosis.format.isEmpty() ? QCoreApplication::translate("FeedReader", "这不是 RSS 或 Atom 新闻源")
                                                     : QCoreApplication::translate("FeedReader", "频道里没有新闻");
    if (!diagnosis.parseError)
        return found;
    const QString notXml = QCoreApplication::translate("FeedReader", "不是格式正确的 XML 文档(第 %1 行第 %2 列出错)")
                               .arg(diagnosis.parseError->line)
                               .arg(diagnosis.parseError->column);
    // The parse error's position always shows; what the document holds is added only when the
    // recovering parser produced something to read.
    return diagnosis.recovered ? QCoreApplication::translate("FeedReader", "%1,恢复后%2").arg(notXml, found) : notXml;
}

} // namespace

FeedReader::FeedReader(QObject* parent)
    : QObject(parent)
{
    // Only the request's finished signal advances the stages; redirects merely add a note with the
    // new address.
    connect(&m_request, &HttpRequest::finished, this, &FeedReader::onRequestFinished);
    connect(&m_request, &HttpRequest::redirected, this,
            [this](const QUrl& to) { Q_EMIT noted(tr("转向 %1").arg(to.toString())); });
}

// Only stored: the probe and the load read them when they are sent, so a change applies from the
// next request on.
void FeedReader::setDeadlines(int probeMs, int loadMs)
{
    m_probeDeadlineMs = probeMs;
    m_loadDeadlineMs = loadMs;
}

void FeedReader::fetch(const QString& address)
{
    // Abort first, so the request or parse of an earlier fetch can never report into this one; the
    // diagnosis and reason are then cleared so the getters describe only this fetch.
    abort();
    m_diagnosis = FeedDiagnosis();
    m_failureReason.clear();
    // The trimmed address is also the cache key used by validators() and remember().
    m_address = address.trimmed();
    m_url = QUrl(m_address);
    m_stage = Stage::Probe;
    m_clock.start();
    m_request.post(m_url, ProbeBody, {{"Content-Type", "application/x-www-form-urlencoded"}}, m_probeDeadlineMs);
}

void FeedReader::abort()
{
    m_request.abort();
    // Destroying the watcher disconnects it, so a parse still running on the worker thread ends
    // without reaching onDocumentParsed.
    m_parse.reset();
    m_stage = Stage::Idle;
}

FeedResult FeedReader::parse(const QByteArray& bytes, const QString& httpCharset)
{
    // An empty address: relative links can only be resolved where the document's own xml:base
    // allows.
    return parseFeed(bytes, httpCharset, QUrl());
}

QString FeedReader::messageTitle(FeedResult::Outcome outcome)
{
    switch (outcome) {
    case FeedResult::Outcome::NoAddress:
        return tr(NoAddressMessage);
    case FeedResult::Outcome::EmptyChannel:
        return tr(EmptyChannelMessage);
    case FeedResult::Outcome::Items:
        break;
    }
    return QString();
}

QString FeedReader::messageTitle(const FeedResult& result)
{
    // A message of the result's own, such as a proxy's, wins over the outcome's title.
    return result.message.isEmpty() ? messageTitle(result.outcome) : result.message;
}

void FeedReader::onRequestFinished()
{
    // Checked before the stage, so a proxy failure in either request ends the fetch as NoAddress,
    // with the proxy's text as the bar's title.
    if (const std::optional<QString> atProxy = m_request.proxyFailure()) {
        noteRequest(m_stage == Stage::Probe ? "POST" : "GET");
        return fail(FeedResult::Outcome::NoAddress, requestReason(m_request), *atProxy);
    }
    // In Parse or Idle an answer is ignored.
    if (m_stage == Stage::Probe) {
        noteRequest("POST");
        onProbeAnswered();
    } else if (m_stage == Stage::Load) {
        noteRequest("GET");
        onDocumentLoaded();
    }
}

// No answer at all, or 404, means there is no feed here; any other status (405 for the POST, even
// 500) still gets the document load.
void FeedReader::onProbeAnswered()
{
    const std::optional<int> status = m_request.status();
    // No answer and no address, while the feed list could not be read: the list, not the network,
    // is to blame, so its own message is shown.
    if (!status && m_address.isEmpty() && !feedLists().unreadable.isEmpty())
        return fail(FeedResult::Outcome::NoAddress, feedLists().unreadable, tr(DamagedListMessage));
    if (!status)
        return fail(FeedResult::Outcome::NoAddress, requestReason(m_request));
    if (*status == 404)
        return fail(FeedResult::Outcome::NoAddress, statusReason(*status));
    // The stage changes before get() so the next answer is read as the load; the clock restarts so
    // noteRequest times the GET alone.
    m_stage = Stage::Load;
    m_clock.start();
    m_request.get(m_url, m_loadDeadlineMs, validators());
}

void FeedReader::onDocumentLoaded()
{
    // A failed load shows the empty-channel message, not NoAddress, because the probe already got
    // an answer.
    if (!m_request.succeeded())
        return fail(FeedResult::Outcome::EmptyChannel, requestReason(m_request));
    Q_EMIT noted(tr("内容类型:%1").arg(QString::fromLatin1(m_request.header("Content-Type"))));
    const auto cached = m_cache ? m_cache->constFind(m_address) : FeedCache::const_iterator();
    // A 304 with no remembered entry falls through and is parsed like any other answer.
    if (m_request.status() == NotModified && m_cache && cached != m_cache->cend()) {
        Q_EMIT noted(tr("没有变化:沿用记住的新闻"));
        return report(cached->result);
    }
    m_stage = Stage::Parse;
    m_parse = std::make_unique<QFutureWatcher<ParsedFeed>>(this);
    connect(m_parse.get(), &QFutureWatcherBase::finished, this, &FeedReader::onDocumentParsed);
    // The final URL after redirects is passed, so relative links resolve against the address the
    // document actually came from.
    m_parse->setFuture(parseFeedInBackground(m_request.body(), m_request.charset(), m_request.url()));
}

void FeedReader::onDocumentParsed()
{
    const ParsedFeed parsed = m_parse->result();
    // Deleting the watcher now would destroy the sender of the signal being delivered; deleteLater
    // defers that to the event loop.
    m_parse.release()->deleteLater(); // it is still delivering this signal; its parent frees it at the latest
    m_diagnosis = parsed.diagnosis;
    const FeedResult& result = parsed.result;
    noteDocument(m_diagnosis, result);
    // Remembered before branching, so a result without items also drops the stale cache entry.
    remember(result);
    if (result.outcome != FeedResult::Outcome::Items)
        return fail(result.outcome, emptyReason(m_diagnosis, m_request.status()));
    report(result);
}

void FeedReader::noteRequest(const char* method)
{
    const std::optional<int> status = m_request.status();
    // Without a status, the request's error text takes its place.
    const QString outcome = status ? tr("HTTP %1").arg(*status) : m_request.errorString();
    const std::optional<QNetworkProxy> proxy = m_request.proxy();
    const QString route = proxy ? tr(" 经代理服务器 %1").arg(proxyName(*proxy)) : QString();
    Q_EMIT noted(tr("%1 %2%3:%4(%5 毫秒)")
                     .arg(QLatin1String(method), m_url.toString(), route, outcome)
                     .arg(m_clock.elapsed()));
}

void FeedReader::noteDocument(const FeedDiagnosis& diagnosis, const FeedResult& result)
{
    Q_EMIT noted(tr("编码:%1(%2)").arg(diagnosis.encoding.name, encodingReason(diagnosis.encoding.source)));
    if (diagnosis.parseError) {
        Q_EMIT noted(tr("不是格式正确的 XML,第 %1 行第 %2 列:%3;%4")
                         .arg(diagnosis.parseError->line)
                         .arg(diagnosis.parseError->column)
                         .arg(diagnosis.parseErrorReason,
                              diagnosis.recovered ? tr("已恢复可以读取的部分")
                                                  : tr("什么也没能恢复")));
    }
    Q_EMIT noted(tr("格式:%1").arg(diagnosis.format.isEmpty() ? tr("无") : diagnosis.format));
    // Counts only non-empty links, which can be fewer than the items with hasLink set.
    const auto links = std::count_if(result.items.begin(), result.items.end(),
                                     [](const FeedItem& item) { return !item.link.isEmpty(); });
    Q_EMIT noted(tr("新闻:%1 条,链接:%2 个").arg(result.items.size()).arg(links));
    for (const QString& feed : diagnosis.pageFeeds)
        Q_EMIT noted(tr("网页指向新闻地址 %1").arg(feed));
}

QList<HttpRequest::Header> FeedReader::validators() const
{
    // No validators without a remembered entry; each header is added only when its value is
    // non-empty, so both may be sent.
    if (!m_cache || !m_cache->contains(m_address))
        return {};
    const CachedFeed& cached = m_cache->value(m_address);
    QList<HttpRequest::Header> headers;
    if (!cached.etag.isEmpty())
        headers.append({"If-None-Match", cached.etag});
    if (!cached.lastModified.isEmpty())
        headers.append({"If-Modified-Since", cached.lastModified});
    return headers;
}

// Only a complete answer with items and a validator is worth asking about again.
void FeedReader::remember(const FeedResult& result)
{
    if (!m_cache)
        return;
    const QByteArray etag = m_request.header("ETag");
    const QByteArray lastModified = m_request.header("Last-Modified");
    // Kept only with items and at least one validator; anything else removes the entry, so the
    // next GET is unconditional.
    if (result.outcome == FeedResult::Outcome::Items && (!etag.isEmpty() || !lastModified.isEmpty()))
        m_cache->insert(m_address, CachedFeed{etag, lastModified, result});
    else
        m_cache->remove(m_address);
}

void FeedReader::fail(FeedResult::Outcome outcome, const QString& reason, const QString& message)
{
    // Stored before report() so receivers of finished() can read it, as FeedStream::onFetched
    // does.
    m_failureReason = reason;
    const FeedResult result{outcome, {}, message};
    Q_EMIT noted(tr("滚动条显示“%1”:%2").arg(messageTitle(result), reason));
    report(result);
}

void FeedReader::report(const FeedResult& result)
{
    // Idle is set before emitting, so a receiver that calls fetch() from finished() keeps its new
    // stage.
    m_stage = Stage::Idle;
    Q_EMIT finished(result);
}
