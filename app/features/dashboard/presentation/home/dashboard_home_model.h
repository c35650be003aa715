#pragma once

#include "core/shop_figures/dashboard_stats.h"
#include "platform/state/action_status.h"
#include "platform/state/list_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AppRouter;
class AuthLocalProvider;
class AuthStatusCubit;
class DashboardDataCubit;
class DashboardFilterCubit;
struct DashboardFilterState;

// One shop of the home tab's selector: roles "shopId", "name" and "isSelected".
struct ShopOptionRow
{
    QString id;
    QString name;
    bool isSelected = false;

    QString key() const { return id; }
    static QList<QByteArray> roleNames() { return {"shopId", "name", "isSelected"}; }
    QVariant roleValue(int role) const;
    bool operator==(const ShopOptionRow &) const = default;
};

// The home tab apart from its cards: the statistics' load (the cards show once there are
// statistics; before, the skeleton while loading and the error page after a failure), the
// error text, the header's texts, the shop selector, and the screens its actions open (each
// reloads the statistics when it closes, unless said otherwise).
class DashboardHomeModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The statistics' load: Loading while the first load or a reload runs.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY stateChanged)
    // A reload failed while statistics are shown: the banner above the cards.
    Q_PROPERTY(bool showErrorBanner READ showErrorBanner NOTIFY stateChanged)
    // The failure's text in the language shown.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // The header.
    Q_PROPERTY(QString greetingKey READ greetingKey NOTIFY headerChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY headerChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY headerChanged)
    // The shop the header names: the selected shop's name, else the user's shop; may be empty.
    Q_PROPERTY(QString headerShopName READ headerShopName NOTIFY headerChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY headerChanged)
    // The selector: its shops (none: no selector) and the name it shows.
    Q_PROPERTY(KeyedListModel *shops READ shops CONSTANT)
    Q_PROPERTY(QString selectedShopName READ selectedShopName NOTIFY headerChanged)

public:
    // Takes the dashboard holders, the session and the router of the process.
    explicit DashboardHomeModel(QObject *parent = nullptr);
    DashboardHomeModel(std::shared_ptr<DashboardDataCubit> data,
                       std::shared_ptr<DashboardFilterCubit> filter,
                       std::shared_ptr<AuthLocalProvider> sessionStore,
                       std::shared_ptr<AuthStatusCubit> session, AppRouter *router,
                       QObject *parent = nullptr);
    ~DashboardHomeModel() override;

    // Reloads the statistics (Try Again, pull to refresh).
    Q_INVOKABLE void refresh();
    // Makes the shop with that id the active one; an empty or unknown id does nothing.
    Q_INVOKABLE void chooseShop(const QString &shopId);
    // Opens a screen over the dashboard; the statistics reload when it closes, except after
    // the notifications and the add-product screens (the latter hands back no result here).
    Q_INVOKABLE void openScreen(const QString &location, const QVariant &extra = {});

    // The selector's shops: the session's shops, else the statistics' stores, else none.
    static QList<DashboardShopOption> shopsForSelector(const QList<DashboardShopOption> &session,
                                                       const std::optional<DashboardStats> &stats);
    // The option the filter names, else the first; none for an empty list.
    static std::optional<DashboardShopOption> selectedShop(const QList<DashboardShopOption> &shops,
                                                           const std::optional<QString> &shopId);

    ActionStatus::Value status() const;
    bool hasStats() const;
    bool showErrorBanner() const;
    QString errorMessage() const;
    QString greetingKey() const;
    QString displayName() const;
    QString initials() const;
    QString headerShopName() const;
    QString dateText() const;
    ListModel<ShopOptionRow> *shops() const { return m_shopRows; }
    QString selectedShopName() const;

signals:
    void stateChanged();
    void headerChanged();
    void errorMessageChanged();

private:
    QList<DashboardShopOption> sessionShops() const;
    QList<DashboardShopOption> currentShops() const;
    void showShops();
    void onStackChanged();

    std::shared_ptr<DashboardDataCubit> m_data;
    std::shared_ptr<DashboardFilterCubit> m_filter;
    std::shared_ptr<AuthLocalProvider> m_sessionStore;
    std::shared_ptr<AuthStatusCubit> m_session;
    QPointer<AppRouter> m_router;
    ListModel<ShopOptionRow> *m_shopRows = nullptr;
    // The stack depth to come back to, and whether coming back reloads.
    std::optional<int> m_returnDepth;
    bool m_refreshOnReturn = false;
};
