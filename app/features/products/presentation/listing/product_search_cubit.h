#pragma once

#include "platform/state/cubit.h"

#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

struct ProductSearchState
{
    QString query;             // the applied search text, exactly as typed
    bool isDebouncing = false; // typed non-blank text waits to be applied

    bool operator==(const ProductSearchState &) const = default;
};

// The Products tab's search text: a keystroke is applied 300 ms after the last one.
class ProductSearchCubit : public StateHolderBase(Cubit<ProductSearchState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The products tab makes its search")
    Q_PROPERTY(QString query READ query NOTIFY stateChanged)
    Q_PROPERTY(bool isDebouncing READ isDebouncing NOTIFY stateChanged)

public:
    static constexpr int debounceMs = 300;

    explicit ProductSearchCubit(QObject *parent = nullptr);

    Q_INVOKABLE void updateSearchQuery(const QString &text);
    // Drops a pending text and applies the empty query at once.
    Q_INVOKABLE void clearSearch();

    QString query() const { return state().query; }
    bool isDebouncing() const { return state().isDebouncing; }

private:
    QTimer m_debounce;
    QString m_pending;
};
