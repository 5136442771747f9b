#pragma once
// Handler guard: wraps an event handler at connect time so that a failure
// stops the handler at the failing step, rolls back what it wrote before
// that step, and reaches the application error routine; no exception ever
// crosses Qt's event loop.
//
//   connect(btn_Gravar, &QPushButton::clicked, this,
//           Guarda(this, &TfrmCadEmpresa::btn_GravarClick));

#include "common/Mensagem.h"

#include <exception>
#include <QString>

// How a window tells the failure of handlers that are steps of one
// operation, whichever step failed: the operation's own first line and
// title, the cause below (the backup: "Não foi possível efetuar o backup").
struct AvisoDeFalha {
    QString texto;
    QString titulo;
};
// A handler stopped by a failure: the writes it left pending on any
// connection are rolled back first, so that no later commit (another
// window's, or the one at exit) saves half of its work; then what the
// failure says is shown through the application error routine, or under
// the window's own notice when it gives one.
void FalhaDeHandler(const std::exception &e, const AvisoDeFalha *aviso = nullptr);
// What a failure says: the server's own message, with what the clerk can
// do when the connection itself was lost.
QString CausaDaFalha(const std::exception &e);
// Said after the server's own message when the failure was the connection
// itself (the server stopped, the connection was ended): repeating the
// operation is all the clerk has to do.
inline const QString kConexaoPerdida = QStringLiteral(
    "A conexão com o banco de dados foi perdida. Quando o servidor estiver disponível, "
    "repita a operação: a conexão será refeita automaticamente.");
// The same when the connection went during the commit of a save, which may
// have reached the server first: repeating a save that was stored would
// store it twice where no key stops it (a letter with Código empty).
inline const QString kConfirmacaoIncerta = QStringLiteral(
    "A conexão com o banco de dados foi perdida durante a confirmação da gravação, que pode ter "
    "sido concluída ou não. Quando o servidor estiver disponível, confira o registro antes de "
    "repetir a operação.");
void FalhaDesconhecidaDeHandler(const AvisoDeFalha *aviso = nullptr);

// Runs any callable under the same rule (timers, event filters, lambdas).
template <typename F>
void ExecutaGuardado(F &&f, const AvisoDeFalha *aviso = nullptr)
{
    try {
        f();
    } catch (const std::exception &e) {
        FalhaDeHandler(e, aviso);
    } catch (...) {
        FalhaDesconhecidaDeHandler(aviso);
    }
}

template <typename C, typename... A>
auto Guarda(C *obj, void (C::*handler)(A...))
{
    return [obj, handler](A... args) { ExecutaGuardado([&] { (obj->*handler)(args...); }); };
}

// The same, the failure told with the window's own notice.
template <typename C, typename... A>
auto Guarda(C *obj, void (C::*handler)(A...), AvisoDeFalha aviso)
{
    return [obj, handler, aviso](A... args) {
        ExecutaGuardado([&] { (obj->*handler)(args...); }, &aviso);
    };
}
