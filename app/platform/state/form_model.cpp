/*
 * Carries a form's texts and check messages between the state holder, which fills and checks the
 * fields, and the view, which edits them. A field signals only a real change, and the form passes
 * its errorChanged() and edited() on as signals of its own. The first error is looked up in field
 * order at each call, not stored.
 */
#include "platform/state/form_model.h"

FormField::FormField(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

void FormField::edit(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    setError({});
    // Comes last, so a listener finds the new text with the old message already gone.
    emit edited();
}

void FormField::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

void FormField::setError(const QString &message)
{
    if (message == m_error)
        return;
    m_error = message;
    emit errorChanged();
}

FormModel::FormModel(QObject *parent)
    : QObject(parent)
{
}

FormField *FormModel::add(const QString &name)
{
    // field() answers the first match, so a second field of that name could not be found.
    Q_ASSERT(!field(name));
    auto *added = new FormField(name, this);
    connect(added, &FormField::errorChanged, this, &FormModel::errorsChanged);
    connect(added, &FormField::edited, this, [this, added] { emit edited(added); });
    m_fields.append(added);
    return added;
}

FormField *FormModel::field(const QString &name) const
{
    for (FormField *candidate : m_fields) {
        if (candidate->name() == name)
            return candidate;
    }
    return nullptr;
}

bool FormModel::check(const std::function<QString(const FormField &)> &rule)
{
    bool passed = true;
    for (FormField *checked : m_fields) {
        // The rule runs for every field even after one has failed, so no message of an earlier
        // check lingers.
        const QString message = rule(*checked);
        checked->setError(message);
        passed = passed && message.isEmpty();
    }
    return passed;
}

void FormModel::clearErrors()
{
    for (FormField *cleared : m_fields)
        cleared->setError({});
}

FormField *FormModel::firstErrorField() const
{
    for (FormField *candidate : m_fields) {
        if (candidate->hasError())
            return candidate;
    }
    return nullptr;
}

QString FormModel::firstError() const
{
    const FormField *first = firstErrorField();
    return first ? first->name() : QString();
}

QString FormModel::firstErrorText() const
{
    const FormField *first = firstErrorField();
    return first ? first->error() : QString();
}
