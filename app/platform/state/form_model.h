#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

// One input of a form: the text it holds, exactly as typed or loaded (a choice holds its id),
// and the message its last check gave (empty when it passed).
class FormField : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fields belong to their form")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    QString name() const { return m_name; }
    QString text() const { return m_text; }
    // The text with white space around it dropped, as checks and requests read it.
    QString trimmed() const { return m_text.trimmed(); }
    QString error() const { return m_error; }
    bool hasError() const { return !m_error.isEmpty(); }

    // The user's edit: takes the text as it is and clears the field's message, which described
    // the text before. The same text changes nothing.
    Q_INVOKABLE void edit(const QString &text);
    // A text the program fills in (a loaded record, a looked-up address); the message stays.
    void setText(const QString &text);
    void setError(const QString &message);

signals:
    void textChanged();
    void errorChanged();
    // The user changed the text.
    void edited();

private:
    friend class FormModel;
    FormField(QString name, QObject *parent);

    QString m_name;
    QString m_text;
    QString m_error;
};

// A form's values, errors and first error: its fields in the order the form shows them. The
// form's state holder owns one, adds its fields once, keeps the returned pointers to read and
// fill them, and checks them with check(); a view binds each input to field(name).
class FormModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A form's state holder makes its form model")
    // The name of the first field, in the form's order, that shows a message; empty when none.
    Q_PROPERTY(QString firstError READ firstError NOTIFY errorsChanged)
    // That field's message.
    Q_PROPERTY(QString firstErrorText READ firstErrorText NOTIFY errorsChanged)
    Q_PROPERTY(bool hasErrors READ hasErrors NOTIFY errorsChanged)

public:
    explicit FormModel(QObject *parent = nullptr);

    // Adds the next field of the form. Names are unique in a form.
    FormField *add(const QString &name);
    // The field of that name; null for a name the form does not have.
    Q_INVOKABLE FormField *field(const QString &name) const;
    const QList<FormField *> &fields() const { return m_fields; }

    // Sets each field's message to what `rule` answers for it (empty: it passes); true when
    // every field passes.
    bool check(const std::function<QString(const FormField &)> &rule);
    // Clears every field's message.
    void clearErrors();

    QString firstError() const;
    QString firstErrorText() const;
    bool hasErrors() const { return firstErrorField() != nullptr; }

signals:
    // Some field's message changed.
    void errorsChanged();
    // The user changed a field's text.
    void edited(FormField *field);

private:
    FormField *firstErrorField() const;

    QList<FormField *> m_fields;
};
