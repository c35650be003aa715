#pragma once

#include "features/sellers/domain/entities/seller.h"
#include "platform/state/action_status.h"
#include "platform/state/choice_option.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SellersRepository;
class ShopsRepository;

// What the seller form shows beside its fields, and the save's progress and outcome.
struct SellerFormState
{
    QString shopId;
    QString shopError;
    bool editing = false;
    bool isActive = true;
    ActionStatus::Value status = ActionStatus::Initial; // of the save
    QString errorMessage;

    bool operator==(const SellerFormState &) const = default;
};

// The add and edit seller form: the shop (one of the owner's shops), first and last name,
// phone (add only), e-mail, password (required to add, blank keeps it when editing) and, when
// editing, the active switch. A pasted phone such as "+91 98765-43210" is read as its ten
// digits. The password lives only in its field until it is sent.
class SellerForm : public StateHolderBase(Cubit<SellerFormState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    // The owner's shops ("value": id, "label": name).
    Q_PROPERTY(KeyedListModel *shops READ shops CONSTANT)
    Q_PROPERTY(QString shopId READ shopId NOTIFY stateChanged)
    Q_PROPERTY(QString shopError READ shopError NOTIFY stateChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY stateChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    // Takes its repositories from the registry.
    explicit SellerForm(QObject *parent = nullptr);
    SellerForm(std::shared_ptr<SellersRepository> sellers, std::shared_ptr<ShopsRepository> shops,
               QObject *parent = nullptr);
    ~SellerForm() override;

    // A new seller, or the change of the one `seller` holds; the shops load.
    Q_INVOKABLE void start(const QVariant &seller);
    Q_INVOKABLE void chooseShop(const QString &shopId);
    // Checks the fields and saves: status Success once the service confirmed the save,
    // Failure with its text after a refusal. Ignored while a save runs.
    Q_INVOKABLE void submit();
    QCoro::Task<bool> save();

    // The field's own check in this mode; empty when it passes.
    QString checkField(const FormField &field) const;

    FormModel *fields() const { return m_fields; }
    KeyedListModel *shops() const { return m_shops; }
    QString shopId() const { return state().shopId; }
    QString shopError() const { return state().shopError; }
    bool editing() const { return state().editing; }
    bool isActive() const { return state().isActive; }
    void setActive(bool active);
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }

private:
    QCoro::Task<void> loadShops();
    QCoro::Task<void> runSubmit();
    QString text(const QString &field) const;

    std::shared_ptr<SellersRepository> m_sellers;
    std::shared_ptr<ShopsRepository> m_shopsRepository;
    FormModel *m_fields;
    ListModel<ChoiceOption> *m_shops;
    std::optional<Seller> m_seller;
};
