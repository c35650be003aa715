#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A multipart/form-data request body as the stand-in received it.
struct MultipartBody
{
    struct Part
    {
        QString name;
        std::optional<QString> fileName; // set for a file part
        QByteArray contentType;          // as sent; empty when the part names none
        QByteArray data;
    };

    QList<Part> parts;

    // The body of a request with that Content-Type header; none when the header is not
    // multipart/form-data with a boundary or the body does not follow it.
    static std::optional<MultipartBody> parse(const QByteArray &contentType,
                                              const QByteArray &body);

    // The text fields in order and the file parts in order.
    QList<Part> fields() const;
    QList<Part> files() const;
    // The first text field of that name.
    std::optional<QString> field(const QString &name) const;
};
