/*
 * Splits a form upload held in memory into its parts and answers lookups over them. parse() takes
 * the boundary from the header and walks the body from delimiter to delimiter, handing each slice
 * to readPart(), which parts its headers from its data. One malformed part refuses the whole body.
 * A part counts as a file when its fileName is set, even to an empty text.
 */
#include "catalogue/multipart_body.h"

namespace {

// A parameter of a header value: name="value" or name=value.
std::optional<QByteArray> headerParameter(const QByteArray &header, const QByteArray &name)
{
    for (const QByteArray &piece : header.split(';')) {
        const QByteArray trimmed = piece.trimmed();
        const qsizetype equals = trimmed.indexOf('=');
        // `name` has to come in lower case: only the header's own spelling is lowered before the
        // two are compared.
        if (equals < 0 || trimmed.left(equals).trimmed().toLower() != name)
            continue;
        QByteArray value = trimmed.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
            value = value.mid(1, value.size() - 2);
            value.replace("\\\"", "\"");
            value.replace("\\\\", "\\");
        }
        return value;
    }
    return std::nullopt;
}

std::optional<MultipartBody::Part> readPart(const QByteArray &raw)
{
    const qsizetype headerEnd = raw.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    MultipartBody::Part part;
    bool named = false;
    // Splitting at '\n' leaves a '\r' at the end of each line, which trimmed() takes off.
    for (const QByteArray &line : raw.left(headerEnd).split('\n')) {
        const QByteArray header = line.trimmed();
        const qsizetype colon = header.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = header.left(colon).trimmed().toLower();
        const QByteArray value = header.mid(colon + 1).trimmed();
        if (key == "content-disposition") {
            if (const auto name = headerParameter(value, "name")) {
                part.name = QString::fromUtf8(*name);
                named = true;
            }
            if (const auto fileName = headerParameter(value, "filename"))
                part.fileName = QString::fromUtf8(*fileName);
        } else if (key == "content-type") {
            part.contentType = value;
        }
    }
    if (!named)
        return std::nullopt;
    // Past the four bytes of the blank line the data is taken as it came, so binary content stays
    // intact.
    part.data = raw.mid(headerEnd + 4);
    return part;
}

} // namespace

std::optional<MultipartBody> MultipartBody::parse(const QByteArray &contentType,
                                                  const QByteArray &body)
{
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data"))
        return std::nullopt;
    const std::optional<QByteArray> boundary = headerParameter(contentType, "boundary");
    if (!boundary || boundary->isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + *boundary;
    // Whatever stands before the first delimiter is skipped.
    qsizetype position = body.indexOf(delimiter);
    if (position < 0)
        return std::nullopt;
    MultipartBody result;
    while (true) {
        position += delimiter.size();
        // "--" straight after a delimiter closes the body; what follows it is ignored. A body that
        // closes at its first delimiter is valid and has no parts.
        if (body.mid(position, 2) == "--")
            return result;
        if (body.mid(position, 2) != "\r\n")
            return std::nullopt;
        position += 2;
        // The line break before a delimiter belongs to the delimiter, so it is searched for too
        // and stays out of the part's data.
        const qsizetype next = body.indexOf("\r\n" + delimiter, position);
        if (next < 0)
            return std::nullopt;
        const std::optional<Part> part = readPart(body.mid(position, next - position));
        if (!part)
            return std::nullopt;
        result.parts.append(*part);
        // Steps over the line break only, so that `position` stands on the delimiter itself, as
        // the top of the loop expects: a match at 100 goes on from 102.
        position = next + 2;
    }
}

QList<MultipartBody::Part> MultipartBody::fields() const
{
    QList<Part> found;
    for (const Part &part : parts) {
        if (!part.fileName)
            found.append(part);
    }
    return found;
}

QList<MultipartBody::Part> MultipartBody::files() const
{
    QList<Part> found;
    for (const Part &part : parts) {
        if (part.fileName)
            found.append(part);
    }
    return found;
}

std::optional<QString> MultipartBody::field(const QString &name) const
{
    for (const Part &part : parts) {
        // A file part of the same name is passed over. An empty field gives an empty text, a
        // missing one gives none.
        if (!part.fileName && part.name == name)
            return QString::fromUtf8(part.data);
    }
    return std::nullopt;
}
