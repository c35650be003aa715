/*
 * Holds typed text back until a single-shot timer runs out, then emits it as the applied query.
 * Clearing or applying a text stops the timer first, so a pending text cannot replace it later.
 */
#include "platform/state/search_text_cubit.h"

SearchTextCubit::SearchTextCubit(QObject *parent)
    : SearchTextCubit(std::chrono::milliseconds(debounceMs), parent)
{
}

SearchTextCubit::SearchTextCubit(std::chrono::milliseconds pause, QObject *parent)
    : Cubit(SearchTextState(), parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(pause);
    connect(&m_debounce, &QTimer::timeout, this,
            [this] { emitState({.query = m_pending, .isSearching = false}); });
    connect(this, &CubitBase::closedChanged, &m_debounce, &QTimer::stop);
}

void SearchTextCubit::updateSearchQuery(const QString &text)
{
    m_debounce.stop();
    // The former query stays applied during the pause. Blank text does not count as searching, yet
    // is applied untrimmed.
    emitState({.query = state().query, .isSearching = !text.trimmed().isEmpty()});
    m_pending = text;
    m_debounce.start();
}

void SearchTextCubit::clearSearch()
{
    m_debounce.stop();
    if (state() != SearchTextState())
        emitState({});
}

void SearchTextCubit::applySearchQuery(const QString &text)
{
    m_debounce.stop();
    emitState({.query = text, .isSearching = false});
}
