#pragma once
// A TCP relay between a desk and the Firebird server, so a test can make the
// server go away for that desk alone without touching the server others use.
//
//   Retransmissor r;                       // listens on a free local port
//   db.SetDatabaseName(r.NomeBanco(banco.arquivo));
//   r.Corta();    // every relayed connection closed, new ones refused:
//                 // what a desk sees when the server stops
//   r.Reabre();   // the server is back on the same address
//
// The relay runs in a thread of its own, so it keeps forwarding while the
// test's thread waits inside a call of the client library.

#include <QString>
#include <memory>

class Retransmissor {
public:
    // Forwards to host:3050, by default the server of this test run.
    explicit Retransmissor(const QString &destino = QString(), quint16 portaDestino = 3050);
    ~Retransmissor();
    Retransmissor(const Retransmissor &) = delete;
    Retransmissor &operator=(const Retransmissor &) = delete;

    quint16 Porta() const { return porta_; }
    // "127.0.0.1/<port>:<file>": a database name that goes through the relay.
    QString NomeBanco(const QString &arquivo) const;

    void Corta();
    void Reabre();
    // Connections accepted since the start (each attachment is one).
    int Aceitas() const;

private:
    struct Lado;
    std::unique_ptr<Lado> lado_;
    quint16 porta_ = 0;
};
