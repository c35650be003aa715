/*
 * Finds out what was thrown by throwing it again and catching it by type; a null pointer, or a
 * type not caught by name, gives the fixed text at the end.
 */
#include "features/help_support/presentation/cubits/help_load_cubit.h"

QString helpLoadErrorText(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        return QString::fromUtf8(thrown.what());
    } catch (const QString &thrown) {
        return thrown;
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}
