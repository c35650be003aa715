/*
 * Supplies the template picker's rows with their key, role names and role values.
 */
#include "features/receipt_settings/presentation/widgets/receipt_settings_view.h"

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
    // The case numbers are positions in roleNames(); reordering one list means reordering the
    // other.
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
