/*
 * Holds typed text back until typing pauses, then publishes it as the query; until then the state
 * keeps the former query.
 */
#include "features/products/presentation/listing/product_search_cubit.h"

ProductSearchCubit::ProductSearchCubit(QObject *parent)
    : Cubit(ProductSearchState(), parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this,
            [this] { emitState({.query = m_pending, .isDebouncing = false}); });
    connect(this, &CubitBase::closedChanged, &m_debounce, &QTimer::stop);
}

void ProductSearchCubit::updateSearchQuery(const QString &text)
{
    m_debounce.stop();
    // Blank text waits for the timer too, but without isDebouncing, as the flag follows the
    // trimmed text.
    emitState({.query = state().query, .isDebouncing = !text.trimmed().isEmpty()});
    m_pending = text;
    m_debounce.start();
}

void ProductSearchCubit::clearSearch()
{
    m_debounce.stop();
    if (state() != ProductSearchState())
        emitState({});
}
