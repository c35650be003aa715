#pragma once

#include "core/network/failures.h"
#include "features/notifications/domain/repositories/notifications_repository.h"

#include <QCoro/QCoroTimer>
#include <QList>
#include <QTimer>
#include <optional>

// Answers each load with the next scripted outcome (a list, or a failure message), after
// `delayMs` on a timer, so loads can overlap. Past the script it answers an empty list.
class StubNotificationsRepository : public NotificationsRepository
{
public:
    struct Outcome
    {
        QList<AppNotification> notifications;
        std::optional<QString> failure;
        int delayMs = 0;
    };

    QList<Outcome> script;
    int calls = 0;
    int answered = 0;

    QCoro::Task<Either<Failure, QList<AppNotification>>> getNotifications() override
    {
        const Outcome outcome = script.isEmpty() ? Outcome() : script.takeFirst();
        ++calls;
        QTimer delay;
        delay.setSingleShot(true);
        delay.start(outcome.delayMs);
        co_await delay;
        ++answered;
        using Answer = Either<Failure, QList<AppNotification>>;
        if (outcome.failure)
            co_return Answer::left(Failure::server(*outcome.failure));
        co_return Answer::right(outcome.notifications);
    }
};

inline AppNotification stubNotification(const QString &id, const QString &type,
                                        const QJsonObject &data = {})
{
    return {.id = id,
            .type = type,
            .createdAt = QDateTime::currentDateTime().addSecs(-3600),
            .data = data};
}
