#pragma once

#include "platform/bluetooth/bluetooth_socket_api.h"
#include "platform/bluetooth/rfcomm_socket_address.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QQueue>
#include <QWaitCondition>
#include <functional>

// An in-memory Bluetooth device for tests: a script decides which connects it accepts and whether
// sends fail; the test feeds what the device sends back and reads what the client wrote. Safe to
// call from the workers and the test thread at once.
class ScriptedBluetoothSocketApi : public BluetoothSocketApi
{
public:
    // One connect the client tried, as the device saw it.
    struct ConnectAttempt
    {
        int layoutSize = 0;
        RfcommTarget target = RfcommTarget::serialPortService;
        quint64 address = 0;
    };

    // Accepts a connect when this answers true; by default every connect.
    void setAcceptConnect(std::function<bool(const ConnectAttempt &)> accept);
    void setStartupError(int code);
    void setOpenFails(bool fails);
    void setSendFails(bool fails);
    // While held, connects wait (a printer that does not answer) until released.
    void holdConnects(bool hold);
    // While held, sends wait (a printer busy taking earlier bytes) until released.
    void holdSends(bool hold);
    // Sends waiting for the release.
    int heldSends() const;
    // A send began while another was still under way (their bytes may interleave).
    bool sendsOverlapped() const;

    // Bytes the device sends to the client, as one receive each.
    void pushIncoming(const QByteArray &chunk);
    // The device drops the link: pending and later receives answer 0.
    void closeRemote();

    QList<ConnectAttempt> connectAttempts() const;
    QByteArray written() const;
    QList<BluetoothSocketHandle> openedSockets() const;
    QList<BluetoothSocketHandle> closedSockets() const;
    int startups() const;
    int cleanups() const;

    int startup() override;
    void cleanup() override;
    BluetoothSocketHandle openSocket() override;
    bool connectSocket(BluetoothSocketHandle socket, const QByteArray &socketAddress) override;
    qint64 send(BluetoothSocketHandle socket, const char *data, qint64 length) override;
    qint64 receive(BluetoothSocketHandle socket, char *buffer, qint64 capacity) override;
    void closeSocket(BluetoothSocketHandle socket) override;
    int lastError() const override;

    static constexpr int kRefused = 10061;
    static constexpr int kNotConnected = 10057;
    static constexpr int kCannotOpen = 10047;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_incomingChanged;
    std::function<bool(const ConnectAttempt &)> m_accept;
    int m_startupError = 0;
    bool m_openFails = false;
    bool m_sendFails = false;
    bool m_holdConnects = false;
    QWaitCondition m_connectsReleased;
    bool m_holdSends = false;
    QWaitCondition m_sendsReleased;
    int m_heldSends = 0;
    int m_sendsUnderWay = 0;
    bool m_sendsOverlapped = false;
    bool m_remoteClosed = false;
    QQueue<QByteArray> m_incoming;
    QList<ConnectAttempt> m_attempts;
    QByteArray m_written;
    QList<BluetoothSocketHandle> m_opened;
    QList<BluetoothSocketHandle> m_closed;
    BluetoothSocketHandle m_nextSocket = 100;
    int m_startups = 0;
    int m_cleanups = 0;
    int m_lastError = 0;
};
