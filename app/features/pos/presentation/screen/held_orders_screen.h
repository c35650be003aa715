#pragma once

#include "features/pos/domain/entities/held_order.h"
#include "platform/state/action_status.h"
#include "platform/state/list_body.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class HeldOrdersCubit;
struct HeldOrdersState;
class PosCartCubit;

// One held order card: roles "orderId", "orderNumber", "displayIndex", "sizeKey", "itemCount",
// "totalText", "timeText" ("9:05 am • 12 min ago"), "customerName", "customerPhone",
// "initials", "avatarColor", "preview".
struct HeldOrderRow
{
    HeldOrder order;
    QString relativeTime;

    QString key() const { return order.id; }
    static QList<QByteArray> roleNames()
    {
        return {"orderId",  "orderNumber",  "displayIndex",  "sizeKey",  "itemCount",   "totalText",
                "timeText", "customerName", "customerPhone", "initials", "avatarColor", "preview"};
    }
    QVariant roleValue(int role) const;
    bool operator==(const HeldOrderRow &) const = default;
};

// "₹1.5L" from 100000, "₹2.3K" from 1000, else whole rupees.
QString heldValueShortText(double value);

// The held orders screen: the list with its summary and search, resuming an order into the
// cart (holding a cart that is not empty first, once the seller agreed) and deleting one.
class HeldOrdersScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *orders READ orders CONSTANT)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY changed)
    Q_PROPERTY(int orderCount READ orderCount NOTIFY changed)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY changed)
    // A load that failed while orders stay shown: its text, and how many were told.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY changed)
    // The last resume or delete; the cards wait while one runs.
    Q_PROPERTY(ActionStatus::Value actionStatus READ actionStatus NOTIFY changed)
    Q_PROPERTY(QString actionErrorMessage READ actionErrorMessage NOTIFY changed)

public:
    explicit HeldOrdersScreen(QObject *parent = nullptr);
    HeldOrdersScreen(std::shared_ptr<PosCartCubit> cart, std::unique_ptr<HeldOrdersCubit> cubit,
                     QObject *parent = nullptr);
    ~HeldOrdersScreen() override;

    Q_INVOKABLE void setSearchQuery(const QString &query);
    Q_INVOKABLE void refresh();
    // Resumes at once into an empty cart; else asks the view (replaceCartAsked).
    Q_INVOKABLE void resume(const QString &orderId);
    // The seller agreed to park the current cart first.
    Q_INVOKABLE void replaceCart(const QString &orderId);
    Q_INVOKABLE void deleteOrder(const QString &orderId);

    KeyedListModel *orders() const { return m_rows; }
    bool hasSummary() const;
    int orderCount() const;
    int itemCount() const;
    QString valueText() const;
    ListBody::Value body() const;
    QString errorMessage() const;
    int failuresOverRows() const;
    ActionStatus::Value actionStatus() const;
    QString actionErrorMessage() const;

signals:
    void changed();
    void replaceCartAsked(const QString &orderId);

private:
    // The resume (into an empty cart, or after parking the current one) runs in the held
    // orders' holder; the screen takes the seller to the sale tab once it went through.
    void resumeAsync(QString orderId, bool holdCurrentFirst);
    void onState();
    void onActionEnded(const HeldOrdersState &state);

    // What this screen asked the holder for, until its outcome arrives.
    enum class Asked { nothing, resume, remove };
    Asked m_asked = Asked::nothing;

    std::shared_ptr<PosCartCubit> m_cart;
    std::unique_ptr<HeldOrdersCubit> m_cubit;
    ListModel<HeldOrderRow> *m_rows = nullptr;
};
