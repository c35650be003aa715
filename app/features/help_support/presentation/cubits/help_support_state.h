#pragma once

#include "features/help_support/domain/entities/faq_item.h"
#include "features/help_support/domain/entities/support_contact.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class HelpSupportStatus { initial, loading, loaded, error };
// "HelpSupportStatus.loaded".
QString toString(HelpSupportStatus status);

// The help page: contact, questions, app info and the open questions.
struct HelpSupportState
{
    HelpSupportStatus status = HelpSupportStatus::initial;
    std::optional<SupportContact> contact;
    QList<FaqItem> faqItems;
    std::optional<HelpAppInfo> appInfo;
    QStringList expandedFaqIds; // in the order they were opened, no repeats
    std::optional<QString> errorMessage;

    // Fields left out keep their value, except errorMessage, which is always taken from here.
    struct Changes
    {
        std::optional<HelpSupportStatus> status;
        std::optional<SupportContact> contact;
        std::optional<QList<FaqItem>> faqItems;
        std::optional<HelpAppInfo> appInfo;
        std::optional<QStringList> expandedFaqIds;
        std::optional<QString> errorMessage;
    };
    HelpSupportState copyWith(const Changes &changes) const;

    bool operator==(const HelpSupportState &) const = default;
};
