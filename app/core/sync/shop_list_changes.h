#pragma once

#include <QObject>
#include <QString>

// Tells whoever keeps or shows the user's shops that the client created, edited or deleted one,
// so every shop selector lists it without signing in again. `saved` and `deleted` come first,
// for the holders of the list; `changed` follows once they have followed, for the screens that
// read the list from them.
class ShopListChanges : public QObject
{
    Q_OBJECT

public:
    static ShopListChanges &instance();

    // The service took a new shop or an edit of one (its name, whether it is open).
    void announceSaved(const QString &shopId, const QString &name, bool active)
    {
        emit saved(shopId, name, active);
        emit changed();
    }
    // The service deleted the shop.
    void announceDeleted(const QString &shopId)
    {
        emit deleted(shopId);
        emit changed();
    }

signals:
    void saved(const QString &shopId, const QString &name, bool active);
    void deleted(const QString &shopId);
    void changed();

private:
    using QObject::QObject;
};
