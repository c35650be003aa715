#pragma once

#include <QQmlParserStatus>

// A screen's holder that a view makes: it asks for its first data as soon as the view makes it,
// before the rest of the screen is made and drawn, so the service works on the answer meanwhile.
// A holder made in C++ is started by its owner. The class declares
// `Q_INTERFACES(QQmlParserStatus)` and gives its start.
class StartsWhenMade : public QQmlParserStatus
{
public:
    void classBegin() override { startWhenMade(); }
    void componentComplete() override {}

protected:
    virtual void startWhenMade() = 0;
};
