#pragma once

#include "features/sellers/domain/entities/seller.h"
#include "platform/state/choice_option.h"
#include "platform/state/form_model.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SellersRepository;
class ShopsRepository;

// The add and edit seller form: the shop (one of the owner's shops), first and last name,
// phone (add only), e-mail, password (required to add, blank keeps it when editing) and, when
// editing, the active switch. A pasted phone such as "+91 98765-43210" is read as its ten
// digits. The password lives only in its field until it is sent.
class SellerForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    // The owner's shops ("value": id, "label": name).
    Q_PROPERTY(KeyedListModel *shops READ shops CONSTANT)
    Q_PROPERTY(QString shopId READ shopId NOTIFY changed)
    Q_PROPERTY(QString shopError READ shopError NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    // Takes its repositories from the registry.
    explicit SellerForm(QObject *parent = nullptr);
    SellerForm(std::shared_ptr<SellersRepository> sellers, std::shared_ptr<ShopsRepository> shops,
               QObject *parent = nullptr);
    ~SellerForm() override;

    // A new seller, or the change of the one `seller` holds; the shops load.
    Q_INVOKABLE void start(const QVariant &seller);
    Q_INVOKABLE void chooseShop(const QString &shopId);
    // Checks the fields and saves; saved() follows a save the service confirmed, failed(text)
    // a refusal. Ignored while a save runs.
    Q_INVOKABLE void submit();
    QCoro::Task<bool> save();

    // The field's own check in this mode; empty when it passes.
    QString checkField(const FormField &field) const;

    FormModel *fields() const { return m_fields; }
    KeyedListModel *shops() const { return m_shops; }
    QString shopId() const { return m_shopId; }
    QString shopError() const { return m_shopError; }
    bool editing() const { return m_seller.has_value(); }
    bool isActive() const { return m_isActive; }
    void setActive(bool active);
    bool saving() const { return m_saving; }

signals:
    void changed();
    void saved();
    void failed(const QString &message);

private:
    QCoro::Task<void> loadShops();
    QCoro::Task<void> runSubmit();
    QString text(const QString &field) const;

    std::shared_ptr<SellersRepository> m_sellers;
    std::shared_ptr<ShopsRepository> m_shopsRepository;
    FormModel *m_fields;
    ListModel<ChoiceOption> *m_shops;
    std::optional<Seller> m_seller;
    QString m_shopId;
    QString m_shopError;
    bool m_isActive = true;
    bool m_saving = false;
};
