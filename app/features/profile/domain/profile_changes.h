#pragma once

#include <QObject>

// Tells the open profile screen that the service took an edit of the profile made on another
// screen (a section's edit page), so it shows what was saved.
class ProfileChanges : public QObject
{
    Q_OBJECT

public:
    static ProfileChanges &instance();

    void announce() { emit changed(); }

signals:
    void changed();

private:
    using QObject::QObject;
};
