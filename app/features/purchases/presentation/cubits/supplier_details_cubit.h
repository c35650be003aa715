/*
 * Declares the state of one supplier's details and the cubit that exposes it to QML as read-only
 * properties. Loading and deleting each have a status and messages in one shared state, so one can
 * fail without overwriting the other's outcome. QML calls the void methods, which start the
 * matching coroutines without waiting; C++ callers can await the coroutines themselves. The
 * getters compute from the state on each read, so a changed state needs no cached text to be
 * updated.
 */
#pragma once

#include "features/purchases/domain/entities/supplier.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// A forward declaration is enough here, as a shared_ptr can be held and passed while its type is
// incomplete.
class PurchasesRepository;

// Holds all that the getters show; the cubit's own members keep only what is needed to make
// requests.
struct SupplierDetailsState
{
    // Empty until a load has brought a supplier; the getters then work from a default one.
    std::optional<Supplier> supplier;
    ActionStatus::Value loadStatus = ActionStatus::Initial;
    QString loadErrorMessage; // why the last load failed, in the language shown
    ActionStatus::Value deleteStatus = ActionStatus::Initial;
    QString deleteErrorMessage; // why the delete failed, in the language shown
    QString deleteConfirmation; // the service's words on a done delete

    // A field added later joins the comparison by itself, provided its type can be compared.
    bool operator==(const SupplierDetailsState &) const = default;
};

// The supplier details screen: one supplier with its figures, and its delete. A reload keeps
// the supplier shown until the new answer arrives.
class SupplierDetailsCubit : public StateHolderBase(Cubit<SupplierDetailsState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasSupplier READ hasSupplier NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value loadStatus READ loadStatus NOTIFY stateChanged)
    Q_PROPERTY(QString loadErrorMessage READ loadErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QVariant supplier READ supplierValue NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY shownTextsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY shownTextsChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY stateChanged)
    Q_PROPERTY(QString company READ company NOTIFY stateChanged)
    Q_PROPERTY(QString billedText READ billedText NOTIFY stateChanged)
    Q_PROPERTY(QString totalOrders READ totalOrders NOTIFY stateChanged)
    Q_PROPERTY(QString deliveredOrders READ deliveredOrders NOTIFY stateChanged)
    Q_PROPERTY(QString pendingOrders READ pendingOrders NOTIFY stateChanged)
    Q_PROPERTY(QString averageText READ averageText NOTIFY stateChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(QString address READ address NOTIFY stateChanged)
    Q_PROPERTY(QString gstin READ gstin NOTIFY stateChanged)
    Q_PROPERTY(QString locationText READ locationText NOTIFY stateChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY stateChanged)
    Q_PROPERTY(QString lastOrderText READ lastOrderText NOTIFY stateChanged)
    Q_PROPERTY(QString memberSinceText READ memberSinceText NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value deleteStatus READ deleteStatus NOTIFY stateChanged)
    Q_PROPERTY(QString deleteErrorMessage READ deleteErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString deleteConfirmation READ deleteConfirmation NOTIFY stateChanged)

public:
    // Takes its repository from the registry.
    explicit SupplierDetailsCubit(QObject *parent = nullptr);
    // The constructor that does the work, with the repository given by the caller; the other one
    // delegates to it.
    explicit SupplierDetailsCubit(std::shared_ptr<PurchasesRepository> repository,
                                  QObject *parent = nullptr);
    ~SupplierDetailsCubit() override;

    Q_INVOKABLE void load(const QString &supplierId);
    // Completes when the load has ended, unlike load(), which returns at once.
    QCoro::Task<void> loadSupplier(QString supplierId);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void deleteSupplier();
    // Does nothing while a delete is running or when no supplier is loaded.
    QCoro::Task<void> deleteAsync();

    bool hasSupplier() const { return state().supplier.has_value(); }
    ActionStatus::Value loadStatus() const { return state().loadStatus; }
    QString loadErrorMessage() const { return state().loadErrorMessage; }
    QVariant supplierValue() const;
    QString title() const;
    QString subtitle() const;
    // Before a load these are the initials of a default supplier, so the property can be read at
    // any time.
    QString initials() const { return shown().initials(); }
    QString company() const;
    QString billedText() const;
    QString totalOrders() const { return QString::number(shown().totalOrders); }
    QString deliveredOrders() const { return QString::number(shown().deliveredOrders); }
    QString pendingOrders() const { return QString::number(shown().pendingOrders); }
    QString averageText() const;
    QString phone() const { return shown().phone; }
    // A missing email and an empty one both read as an empty text.
    QString email() const { return shown().email.value_or(QString()); }
    QString address() const { return shown().address; }
    QString gstin() const;
    QString locationText() const;
    QString notes() const;
    // Empty when the service gave no such date.
    QString lastOrderText() const;
    QString memberSinceText() const;
    // Besides showing progress, this holds back a second delete and the reload that a supplier
    // change would start.
    bool deleting() const { return state().deleteStatus == ActionStatus::Loading; }
    ActionStatus::Value deleteStatus() const { return state().deleteStatus; }
    QString deleteErrorMessage() const { return state().deleteErrorMessage; }
    QString deleteConfirmation() const { return state().deleteConfirmation; }

private:
    // Returns a copy, never a reference into the state, so the result stays valid when the state
    // is replaced. Methods that need several fields keep one copy instead of calling this for each
    // field.
    Supplier shown() const { return state().supplier.value_or(Supplier()); }

    // Shared ownership lets a running request hold the repository beyond the life of the cubit.
    std::shared_ptr<PurchasesRepository> m_repository;
    // One object for all loads of this cubit, handed to runRecordLoad each time.
    RequestGeneration m_loads;
    // Set when a load starts, not when it succeeds, so refresh() can repeat a load that failed.
    QString m_lastId;
};
