#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

// Decodes a gzip (or zlib) body piece by piece as it arrives, so that the decoded size is bounded
// while it grows and a stream cut off in transit is told from a complete one. Qt decodes such bodies
// too, but hands over what a cut-off stream held without a word.
class GzipStream {
public:
    GzipStream();
    ~GzipStream();
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;

    enum class Result { Decoded, Damaged, TooLarge };
    // Appends what the piece decodes to, but never lets out grow beyond limit bytes.
    Result decode(QByteArrayView piece, QByteArray& out, qsizetype limit);
    // True when the stream began but stopped before the end its own format marks.
    bool cutOff() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    bool m_complete = false;
};
