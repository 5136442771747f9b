/*
 * Logs a user in against the user store, keeps that user's name, and turns the bound menu bar's
 * entries on or off by the group's rights. ConfereUsuario and AdministraUsuarios both read the
 * store from its file again before deciding and replace armazem_ with it, so changes made at other
 * desks count. Permitido then answers from that copy for the name held in usuario_. AplicaDireitos
 * walks the menu tree through AplicaEm, which asks Permitido about each entry's key from
 * ItemDeMenu. AbreControleAcesso builds the object at start, either reading a shared store or
 * opening a local one.
 */
#include "platform/access/ControleAcesso.h"

#include "common/Mensagem.h"
#include "platform/access/UAdminUsuarios.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace {
// Recurses into submenus, so every non-separator entry at any depth is either enabled and shown or
// disabled and hidden. A submenu's own entry is judged by its own key, so a menu refused by its
// key hides all its entries, whatever their own state.
void AplicaEm(const QList<QAction *> &acoes, const ControleAcesso &c)
{
    for (QAction *a : acoes) {
        if (a->isSeparator())
            continue;
        const bool pode = c.Permitido(ControleAcesso::ItemDeMenu(a));
        a->setEnabled(pode);
        a->setVisible(pode);
        if (QMenu *sub = a->menu())
            AplicaEm(sub->actions(), c);
    }
}
} // namespace

ControleAcesso::ControleAcesso(ArmazemUsuarios armazem, QObject *parent)
    : QObject(parent), armazem_(std::move(armazem))
{
}

// The "itemMenu" property wins. Otherwise, an action that has a menu and no object name of its own
// takes the menu's object name. Any other action takes its own object name, which may be empty.
QString ControleAcesso::ItemDeMenu(const QAction *a)
{
    const QString item = a->property("itemMenu").toString();
    if (!item.isEmpty())
        return item;
    // A menu's own entry carries the menu's name.
    if (const QMenu *m = a->menu(); m && a->objectName().isEmpty())
        return m->objectName();
    return a->objectName();
}

QString ControleAcesso::TextoInacessivel(const ResultadoArquivo &r)
{
    return ArmazemUsuarios::TextoFalha(r)
        + QStringLiteral("\n\nNinguém pode entrar enquanto o arquivo de usuários não puder ser lido. "
                         "Verifique se a pasta onde ele fica está acessível a esta mesa.");
}

int ControleAcesso::ConfereUsuario(const QString &usuario, const QString &senha)
{
    LeituraArquivo<ArmazemUsuarios> lido = ArmazemUsuarios::LeExistente(armazem_.Arquivo());
    if (!lido.Ok()) {
        Mensagem(TextoInacessivel(lido.Resultado()), kTituloAcesso, Icone::Erro);
        return 0;
    }
    // The fresh read replaces the whole store held here, so Permitido and the administration
    // dialog both see it.
    armazem_ = std::move(lido.Valor());
    const UsuarioAcesso *u = armazem_.Usuario(usuario);
    // A missing user and a wrong password get the same refusal. Only the password is trimmed at
    // this point; the name goes to Usuario as given.
    if (!u || !ArmazemUsuarios::ConfereSenha(u->hashSenha, senha.trimmed())) {
        Mensagem(QStringLiteral("Acesso Negado !\n\nUsuário/Senha inválidos"), kTituloAcesso,
                 Icone::Exclamacao);
        return 0;
    }
    // The stored entry's name is kept, not the typed text, so later lookups by usuario_ find the
    // same entry.
    usuario_ = u->nome;
    AplicaDireitos();
    return 1;
}

bool ControleAcesso::Permitido(const QString &item) const
{
    const UsuarioAcesso *u = armazem_.Usuario(usuario_);
    if (!u)
        return false;
    // The entry's administrator flag or membership of kGrupoAdministradores opens every item.
    // Otherwise the item must be listed in the user's group, and a group missing from the store
    // opens nothing.
    if (u->administrador || u->grupo == kGrupoAdministradores)
        return true;
    const GrupoAcesso *g = armazem_.Grupo(u->grupo);
    return g && g->itens.contains(item);
}

void ControleAcesso::AplicaDireitos()
{
    // Before a login, or with no menu bound, nothing changes and the menu keeps its current state.
    if (!menu_ || usuario_.isEmpty())
        return;
    AplicaEm(menu_->actions(), *this);
}

void ControleAcesso::AdministraUsuarios(QWidget *parent)
{
    if (usuario_.isEmpty() || !armazem_.Usuario(usuario_)) {
        Mensagem(QStringLiteral("Nenhum usuário ativo..."), kTituloAcesso, Icone::Exclamacao);
        return;
    }
    // What the other desks changed since the login counts, this user's own
    // entry included.
    LeituraArquivo<ArmazemUsuarios> lido = ArmazemUsuarios::LeExistente(armazem_.Arquivo());
    if (!lido.Ok()) {
        Mensagem(ArmazemUsuarios::TextoFalha(lido.Resultado()), kTituloAcesso, Icone::Erro);
        return;
    }
    // The user is looked up again in the fresh copy, so an administrator flag removed at another
    // desk refuses the dialog.
    armazem_ = std::move(lido.Valor());
    const UsuarioAcesso *u = armazem_.Usuario(usuario_);
    if (!u || !u->administrador) {
        Mensagem(QStringLiteral("Sinto muito, mas esta opção só pode ser acessada por um "
                                "ADMINISTRADOR."),
                 kTituloAcesso, Icone::Exclamacao);
        return;
    }
    // The dialog gets the store by reference and writes through it, so armazem_ holds what the
    // dialog last saw when it closes.
    TfrmAdminUsuarios frm(armazem_, menu_, parent);
    frm.exec();
    // The administrator may have changed the groups; the menu follows. An
    // administrator who removed or renamed their own entry keeps the menu
    // as it was for the rest of the session rather than losing all of it.
    if (armazem_.Usuario(usuario_))
        AplicaDireitos();
}

// A shared store is only read. On failure an object still comes back over NaoLido, holding no
// users, so the login can try again. A local store goes through Abre, and its failure returns
// null.
std::unique_ptr<ControleAcesso> AbreControleAcesso(const QString &arquivoStore, bool compartilhado)
{
    if (compartilhado) {
        LeituraArquivo<ArmazemUsuarios> lido = ArmazemUsuarios::LeExistente(arquivoStore);
        if (lido.Ok())
            return std::make_unique<ControleAcesso>(std::move(lido.Valor()));
        Mensagem(ControleAcesso::TextoInacessivel(lido.Resultado()), kTituloAcesso, Icone::Erro);
        return std::make_unique<ControleAcesso>(ArmazemUsuarios::NaoLido(arquivoStore));
    }
    LeituraArquivo<ArmazemUsuarios> lido = ArmazemUsuarios::Abre(arquivoStore);
    if (!lido.Ok()) {
        Mensagem(ArmazemUsuarios::TextoFalha(lido.Resultado()), kTituloAcesso, Icone::Erro);
        return nullptr;
    }
    return std::make_unique<ControleAcesso>(std::move(lido.Valor()));
}
