#include "features/receipt_settings/presentation/widgets/receipt_settings_view.h"

QList<ReceiptTemplateRow> ReceiptTemplateRow::allOf(const QList<ReceiptTemplateOption> &options)
{
    QList<ReceiptTemplateRow> rows;
    rows.reserve(options.size());
    for (const ReceiptTemplateOption &option : options)
        rows.append({option});
    return rows;
}

QString ReceiptTemplateRow::key() const
{
    return ReceiptTemplateTypeX::id(option.type);
}

QList<QByteArray> ReceiptTemplateRow::roleNames()
{
    return {"templateId", "templateIcon", "templateColor"};
}

QVariant ReceiptTemplateRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return key();
    case 1:
        return option.iconName;
    case 2:
        return QColor::fromRgba(option.colorValue);
    default:
        return {};
    }
}
