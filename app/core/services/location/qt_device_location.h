#pragma once

#include "core/services/location/device_location.h"

#include <QObject>

// DeviceLocation over Qt Positioning's default position source.
class QtDeviceLocation : public QObject, public DeviceLocation
{
    Q_OBJECT

public:
    explicit QtDeviceLocation(QObject *parent = nullptr);
    ~QtDeviceLocation() override;

    QCoro::Task<LocationFix> currentPosition(int timeoutMs) override;
    bool canOpenSettings() const override;
    bool openSettings() override;

signals:
    // The request of that number has its answer.
    void answered(int request);

private:
    int m_lastRequest = 0;
};
