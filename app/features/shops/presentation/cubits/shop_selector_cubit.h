#pragma once

#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthStatusCubit;
class DashboardFilterCubit;
class ShopListingCubit;
struct ShopListingState;

// The shop selector's own state: the name it shows.
struct ShopSelectorState
{
    QString currentShopName;

    bool operator==(const ShopSelectorState &) const = default;
};

// One row of the selector's menu: roles "id", "name" and "isCurrent" (the name equals the shown
// one).
struct ShopChoiceRow
{
    QString id;
    QString name;
    bool isCurrent = false;

    QString key() const { return id; }
    static QList<QByteArray> roleNames() { return {"id", "name", "isCurrent"}; }
    QVariant roleValue(int role) const;
    bool operator==(const ShopChoiceRow &) const = default;
};

// State of the navigation headers' shop selector. Shows the shops of the shared shop list
// (loaded when the menu opens on an empty, idle list) and switches the active shop: the choice
// is stored in the settings, handed to the dashboard filter and to the session's user.
// A header declares one: `ShopSelectorCubit { initialShopName: header.shopName }`.
class ShopSelectorCubit : public StateHolderBase(Cubit<ShopSelectorState>), public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The name shown until a setting or a choice names another; read once, when built.
    Q_PROPERTY(QString initialShopName READ initialShopName WRITE setInitialShopName NOTIFY
                   initialShopNameChanged)
    Q_PROPERTY(QString currentShopName READ currentShopName NOTIFY stateChanged)
    // Rows of the menu, in the list's order.
    Q_PROPERTY(KeyedListModel *shops READ shops CONSTANT)
    // Loading while a load or refresh of the list runs, else Success with shops listed, else
    // Failure when the last load failed.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY rowsChanged)
    // The one disabled row's text while the list is empty; empty when there are shops.
    Q_PROPERTY(QString placeholderText READ placeholderText NOTIFY rowsChanged)

public:
    // The value of the disabled row; choosing it does nothing.
    static inline const QString placeholderValue = QStringLiteral("__shops_placeholder__");

    // Takes the shared shop list, the dashboard filter and the session from the registry; one
    // that is not registered is left out (without a shop list the menu stays empty).
    explicit ShopSelectorCubit(QObject *parent = nullptr);
    ShopSelectorCubit(std::shared_ptr<ShopListingCubit> shops,
                      std::shared_ptr<DashboardFilterCubit> filter,
                      std::shared_ptr<AuthStatusCubit> session, QObject *parent = nullptr);
    ~ShopSelectorCubit() override;

    // The current name: the "shopName" setting when not empty, else initialShopName.
    void start(const QString &initialShopName);
    // The menu opened: loads the list when it is empty and no load runs.
    Q_INVOKABLE void menuOpened();
    // Makes the shop with that id the active one; nothing for an unknown id or the placeholder.
    Q_INVOKABLE void chooseShop(const QString &shopId);

    // "Loading shops..." while busy, else the error, else "No shops found"; empty with shops.
    static QString placeholderTextFor(const ShopListingState &list);

    QString initialShopName() const { return m_initialShopName; }
    void setInitialShopName(const QString &name);
    QString currentShopName() const { return state().currentShopName; }
    ListModel<ShopChoiceRow> *shops() const { return m_rows; }
    ActionStatus::Value status() const;
    static ActionStatus::Value statusFor(const ShopListingState &list);
    QString placeholderText() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void initialShopNameChanged();
    void rowsChanged();

private:
    void showRows();

    std::shared_ptr<ShopListingCubit> m_shops;
    std::shared_ptr<DashboardFilterCubit> m_filter;
    std::shared_ptr<AuthStatusCubit> m_session;
    QString m_initialShopName;
    ListModel<ShopChoiceRow> *m_rows = nullptr;
};
