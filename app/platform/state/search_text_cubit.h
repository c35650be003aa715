#pragma once

#include "platform/state/cubit.h"

#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>

struct SearchTextState
{
    QString query;            // the applied search text, exactly as typed
    bool isSearching = false; // typed non-blank text waits to be applied

    bool operator==(const SearchTextState &) const = default;
};

// The search text of a list screen: a keystroke is applied a pause (`debounceMs` unless the
// screen gives its own) after the last one, so a list reloads once per pause in typing.
class SearchTextCubit : public StateHolderBase(Cubit<SearchTextState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A list screen makes its search")
    Q_PROPERTY(QString query READ query NOTIFY stateChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY stateChanged)

public:
    static constexpr int debounceMs = 300;

    explicit SearchTextCubit(QObject *parent = nullptr);
    SearchTextCubit(std::chrono::milliseconds pause, QObject *parent = nullptr);

    Q_INVOKABLE void updateSearchQuery(const QString &text);
    // Drops a pending text and applies the empty query at once.
    Q_INVOKABLE void clearSearch();
    // Drops a pending text and takes `text` as applied at once: a text the screen put in the
    // field itself, which a later keystroke is compared with.
    void applySearchQuery(const QString &text);

    QString query() const { return state().query; }
    bool isSearching() const { return state().isSearching; }

private:
    QTimer m_debounce;
    QString m_pending;
};
