#include "core/XmlRepair.h"

#include <QByteArrayView>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// How far down the open elements an end tag is looked for: keeps a hostile document linear.
constexpr size_t EndTagReach = 16;

bool isNameStart(char c)
{
    return std::isalpha(uchar(c)) || c == '_' || c == ':' || (c & 0x80);
}

bool isNameChar(char c)
{
    return isNameStart(c) || std::isdigit(uchar(c)) || c == '-' || c == '.';
}

// The length of the numeric character reference ("&#233;", "&#xE9;") at the start of text, or 0.
qsizetype numericReferenceLength(QByteArrayView text)
{
    if (!text.startsWith("&#"))
        return 0;
    const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
    qsizetype i = hex ? 3 : 2;
    const qsizetype digits = i;
    while (i < text.size() && (std::isdigit(uchar(text[i])) || (hex && std::isxdigit(uchar(text[i])))))
        ++i;
    return i > digits && i < text.size() && text[i] == ';' ? i + 1 : 0;
}

class Repair {
public:
    explicit Repair(const QByteArray& utf8) : m_in(utf8) { m_out.reserve(utf8.size() + utf8.size() / 8); }

    QByteArray run()
    {
        while (m_pos < m_in.size()) {
            const QByteArrayView rest = m_in.sliced(m_pos);
            if (rest.startsWith("<![CDATA["))
                copyThrough("]]>");
            else if (rest.startsWith("<!--"))
                copyThrough("-->");
            else if (rest.startsWith("</"))
                endTag();
            else if (rest[0] == '<' && rest.size() > 1 && isNameStart(rest[1]))
                startTag();
            else if (rest[0] == '<' && rest.size() > 1 && (rest[1] == '!' || rest[1] == '?'))
                copy(1); // a declaration or processing instruction, read on as text
            else
                character();
        }
        return std::move(m_out);
    }

private:
    void copy(qsizetype length)
    {
        m_out += m_in.sliced(m_pos, length);
        m_pos += length;
    }

    void copyThrough(const char* close)
    {
        const qsizetype end = m_in.indexOf(close, m_pos);
        copy(end < 0 ? m_in.size() - m_pos : end - m_pos + qsizetype(std::strlen(close)));
    }

    // Text, or an attribute value: what is left of a '&' or '<' to escape.
    void character()
    {
        static constexpr std::pair<const char*, const char*> Predefined[] = {
            {"&amp;", "&#38;"}, {"&lt;", "&#60;"}, {"&gt;", "&#62;"}, {"&quot;", "&#34;"}, {"&apos;", "&#39;"}};
        const QByteArrayView rest = m_in.sliced(m_pos);
        if (rest[0] == '<') {
            m_out += "&#60;";
            ++m_pos;
        } else if (rest[0] != '&') {
            qsizetype run = 1;
            while (run < rest.size() && rest[run] != '&' && rest[run] != '<')
                ++run;
            copy(run);
        } else if (const qsizetype numeric = numericReferenceLength(rest)) {
            copy(numeric);
        } else {
            const auto* predefined = std::find_if(std::begin(Predefined), std::end(Predefined),
                                                  [rest](const auto& p) { return rest.startsWith(p.first); });
            const bool named = predefined != std::end(Predefined);
            m_out += named ? predefined->second : "&#38;";
            m_pos += named ? qsizetype(std::strlen(predefined->first)) : 1;
        }
    }

    qsizetype nameEnd(qsizetype i) const
    {
        while (i < m_in.size() && isNameChar(m_in[i]))
            ++i;
        return i;
    }

    // The '>' that ends the tag at m_pos, outside quoted values; -1 when the text ends first.
    qsizetype tagEnd() const
    {
        char quote = 0;
        for (qsizetype i = m_pos + 1; i < m_in.size(); ++i) {
            const char c = m_in[i];
            if (quote)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                return i;
        }
        return -1;
    }

    // Copied with the '&' and '<' of its values escaped; opens an element unless it closes itself.
    void startTag()
    {
        const QByteArrayView name = m_in.sliced(m_pos + 1, nameEnd(m_pos + 1) - m_pos - 1);
        const qsizetype end = tagEnd();
        if (end < 0)
            return copy(m_in.size() - m_pos); // cut off inside the tag
        copy(name.size() + 1);
        while (m_pos < end) {
            if (m_in[m_pos] == '&' || m_in[m_pos] == '<') {
                character();
                continue;
            }
            qsizetype run = 1;
            while (m_pos + run < end && m_in[m_pos + run] != '&' && m_in[m_pos + run] != '<')
                ++run;
            copy(run);
        }
        if (m_in[end - 1] != '/')
            m_open.push_back(name);
        copy(1);
    }

    void endTag()
    {
        const qsizetype nameStart = m_pos + 2;
        const QByteArrayView name = m_in.sliced(nameStart, nameEnd(nameStart) - nameStart);
        const qsizetype close = m_in.indexOf('>', m_pos);
        const qsizetype length = close < 0 ? m_in.size() - m_pos : close + 1 - m_pos;
        const size_t reach = std::min(m_open.size(), EndTagReach);
        const auto open = std::find_if(m_open.rbegin(), m_open.rbegin() + qsizetype(reach), [name](QByteArrayView o) {
            return o.size() == name.size() && std::memcmp(o.data(), name.data(), size_t(name.size())) == 0;
        });
        if (open == m_open.rbegin() + qsizetype(reach)) { // no such element is open
            const bool misspelt = !m_open.empty() && !name.isEmpty()
                && (m_open.back().startsWith(name) || name.startsWith(m_open.back()));
            if (!misspelt) {
                m_pos += length; // the end tag of nothing: dropped
                return;
            }
            m_open.pop_back(); // "</descr>" for "</description>": it ends the innermost, as meant
            return copy(length);
        }
        for (auto inner = m_open.rbegin(); inner != open; ++inner) {
            m_out += "</";
            m_out += *inner;
            m_out += '>';
        }
        m_open.erase(open.base() - 1, m_open.end());
        copy(length);
    }

    const QByteArrayView m_in;
    qsizetype m_pos = 0;
    QByteArray m_out;
    std::vector<QByteArrayView> m_open; // the names of the elements open, outermost first
};

} // namespace

QByteArray repairedForRecovery(const QByteArray& utf8)
{
    return Repair(utf8).run();
}
