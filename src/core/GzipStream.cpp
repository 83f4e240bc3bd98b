/*
 * Wraps a zlib inflate stream kept behind a pointer so the header needs no zlib: decode feeds each
 * arriving piece through a fixed buffer into out, resets for each further gzip member, and records
 * whether the last inflate reached a stream end, which cutOff reads after the last piece.
 */
#include "core/GzipStream.h"

#include <zlib.h>

struct GzipStream::State {
    z_stream stream{};
};

GzipStream::GzipStream() : m_state(std::make_unique<State>())
{
    inflateInit2(&m_state->stream, MAX_WBITS + 32); // +32: a gzip or a zlib header, whichever comes
}

GzipStream::~GzipStream() { inflateEnd(&m_state->stream); }

bool GzipStream::cutOff() const { return m_state->stream.total_in > 0 && !m_complete; }

GzipStream::Result GzipStream::decode(QByteArrayView piece, QByteArray& out, qsizetype limit)
{
    z_stream& z = m_state->stream;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    z.avail_in = uInt(piece.size());
    char buffer[16384];
    while (z.avail_in > 0) {
        if (m_complete) {
            // Another gzip member follows: gzip allows several, one after the other.
            inflateReset(&z);
            m_complete = false;
        }
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = uInt(sizeof buffer);
        const int status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return Result::Damaged;
        const qsizetype produced = qsizetype(sizeof buffer - z.avail_out);
        // Checked before appending, so out never passes limit; a piece that would overflow returns
        // TooLarge with out holding only earlier output.
        if (out.size() + produced > limit)
            return Result::TooLarge;
        out.append(buffer, produced);
        m_complete = status == Z_STREAM_END;
        if (status == Z_BUF_ERROR && produced == 0)
            break;
    }
    return Result::Decoded;
}
