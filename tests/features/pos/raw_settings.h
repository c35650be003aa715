#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Puts a value into the settings file as it stands on disk, of any JSON kind and figure: what a
// damaged disk or another program may leave, which the store's own writes never make.
inline void putRawSetting(const QString &path, const QString &key, const QJsonValue &value)
{
    QFile file(path);
    QJsonObject values;
    if (file.open(QIODevice::ReadOnly))
        values = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    values.insert(key, value);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(values).toJson(QJsonDocument::Compact));
}
