/*
 * Relays TCP traffic between local clients and a target server from a thread of its own. The
 * constructor starts that thread, moves a context object into it and, through a blocking queued
 * call, makes a listener on a free loopback port. Each accepted socket gets a partner socket to
 * the target, and each copies what it reads to the other. Corta closes the listener and aborts
 * every pair; Reabre listens again on the first port; the destructor closes, deletes the context
 * in the thread, then stops it.
 */
#include "Retransmissor.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <vector>

// Everything below but the thread object itself lives in the relay's thread
// and is touched only there.
struct Retransmissor::Lado {
    QThread fio;
    QObject *contexto = nullptr;
    QTcpServer *escuta = nullptr;
    QString destino;
    quint16 portaDestino = 0;
    // Atomic because Aceitas reads it from the test's thread while Aceita counts in the relay's.
    std::atomic<int> aceitas{0};
    // QPointer, so Fecha skips sockets already deleted after a disconnect.
    std::vector<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> pares;

    template <typename F>
    void NoFio(F f)
    {
        // The caller waits until f has run in the relay's thread, so it must never be called from
        // that thread.
        QMetaObject::invokeMethod(contexto, f, Qt::BlockingQueuedConnection);
    }

    void Aceita()
    {
        while (QTcpSocket *mesa = escuta->nextPendingConnection()) {
            ++aceitas;
            mesa->setParent(contexto);
            auto *servidor = new QTcpSocket(contexto);
            servidor->connectToHost(destino, portaDestino);
            // This stalls the relay's thread for up to 5 s; on failure the incoming socket is
            // aborted, so the client loses its connection rather than waiting on nothing.
            if (!servidor->waitForConnected(5000)) {
                mesa->abort();
                mesa->deleteLater();
                servidor->deleteLater();
                continue;
            }
            // The protocol is question and answer: without this each answer
            // waits for the delayed acknowledgement of the one before.
            mesa->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            servidor->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            QObject::connect(mesa, &QTcpSocket::readyRead, servidor,
                             [mesa, servidor] { servidor->write(mesa->readAll()); });
            QObject::connect(servidor, &QTcpSocket::readyRead, mesa,
                             [mesa, servidor] { mesa->write(servidor->readAll()); });
            // One side gone: the other goes too, as it would without the relay.
            QObject::connect(mesa, &QTcpSocket::disconnected, servidor, [mesa, servidor] {
                servidor->disconnectFromHost();
                mesa->deleteLater();
            });
            QObject::connect(servidor, &QTcpSocket::disconnected, mesa, [mesa, servidor] {
                mesa->disconnectFromHost();
                servidor->deleteLater();
            });
            // Data the client sent while the target connection was being made is forwarded now,
            // since no further readyRead may come for it.
            if (mesa->bytesAvailable() > 0)
                servidor->write(mesa->readAll());
            pares.emplace_back(mesa, servidor);
        }
    }

    bool Escuta(quint16 porta) { return escuta->listen(QHostAddress::LocalHost, porta); }

    void Fecha()
    {
        escuta->close();
        for (auto &[mesa, servidor] : pares) {
            if (mesa)
                mesa->abort();
            if (servidor)
                servidor->abort();
            if (mesa)
                mesa->deleteLater();
            if (servidor)
                servidor->deleteLater();
        }
        pares.clear();
    }
};

Retransmissor::Retransmissor(const QString &destino, quint16 portaDestino)
    : lado_(std::make_unique<Lado>())
{
    lado_->destino = destino.isEmpty()
        ? qEnvironmentVariable("KIRO_TEST_SERVER", QStringLiteral("127.0.0.1"))
        : destino;
    lado_->portaDestino = portaDestino;
    lado_->fio.start();
    lado_->contexto = new QObject;
    lado_->contexto->moveToThread(&lado_->fio);
    Lado *l = lado_.get();
    l->NoFio([l, this] {
        l->escuta = new QTcpServer(l->contexto);
        QObject::connect(l->escuta, &QTcpServer::newConnection, l->contexto, [l] { l->Aceita(); });
        // Port 0 lets the system pick a free port; porta_ stays 0 if listening fails.
        if (l->Escuta(0))
            porta_ = l->escuta->serverPort();
    });
}

Retransmissor::~Retransmissor()
{
    Lado *l = lado_.get();
    l->NoFio([l] {
        l->Fecha();
        delete l->contexto;
        l->contexto = nullptr;
    });
    l->fio.quit();
    l->fio.wait();
}

QString Retransmissor::NomeBanco(const QString &arquivo) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(porta_).arg(arquivo);
}

void Retransmissor::Corta()
{
    Lado *l = lado_.get();
    l->NoFio([l] { l->Fecha(); });
}

void Retransmissor::Reabre()
{
    Lado *l = lado_.get();
    const quint16 porta = porta_;
    bool ok = false;
    // A relay still listening is left alone; otherwise the same port is asked for again, which
    // fails if something else took it meanwhile.
    l->NoFio([l, porta, &ok] { ok = l->escuta->isListening() || l->Escuta(porta); });
    if (!ok)
        qWarning("Retransmissor: port %u could not be taken again", unsigned(porta));
}

int Retransmissor::Aceitas() const
{
    return lado_->aceitas;
}
