#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariant>

// A state or a city as a picker lists it. A row of the shared list model: its key is the id;
// the roles are "value" (the id) and "label" (the name).
struct GeoPlace
{
    QString id; // the service's id in its text form ("16")
    QString name;
    QString pincode; // a city's pincode when the service gives one

    // The entries that have an id, in list order: "id" and "name" in their text form, the
    // pincode from "pincode", "pin_code", "zip_code" or "zipCode".
    static QList<GeoPlace> listFrom(const QJsonArray &entries);
    // The place meant by `wanted`, a name or an id (a stored profile's or a looked-up address's):
    // one whose id or name equals it (case ignored), else the first whose name contains it or is
    // contained in it ("Bengaluru Urban" for "Bengaluru"); null when none does or it is empty.
    static const GeoPlace *find(const QList<GeoPlace> &places, const QString &wanted);

    QString key() const { return id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;

    bool operator==(const GeoPlace &) const = default;
};
