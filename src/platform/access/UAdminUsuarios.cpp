/*
 * The administration dialog works over a store held by reference. It lists users and groups, edits
 * one user's name, group, administrator flag and password, and edits a group's rights as check
 * marks on a tree built from the bound menu bar. Each change goes through Grava, which hands a
 * function to ArmazemUsuarios::Altera and then rebuilds both lists from the store, reselecting by
 * name. Handlers are connected through Guarda. The list rebuilds block signals, so refilling a
 * list never fires its selection handler.
 */
#include "platform/access/UAdminUsuarios.h"

#include "common/BarraStatus.h"
#include "common/Convencoes.h"
#include "common/Guarda.h"
#include "common/Mensagem.h"
#include "platform/access/ControleAcesso.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {
void Aviso(const QString &texto)
{
    Mensagem(texto, kTituloAcesso, Icone::Exclamacao);
}

} // namespace

TfrmAdminUsuarios::TfrmAdminUsuarios(ArmazemUsuarios &armazem, QMenuBar *menu, QWidget *parent)
    : QDialog(parent), armazem_(armazem)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmAdminUsuarios"));
    // Names are kept and passwords count in capitals, as the login types
    // them; a name goes into the database's access journal.
    for (QLineEdit *e : {EdtNome, EdtSenha, EdtConfirma, EdtGrupo})
        InstalaMaiusculas(e);
    // Without a menu, the rights tree stays empty and itens_ holds nothing, so saving rights then
    // sends two empty lists.
    if (menu)
        MontaArvore(menu->actions(), nullptr);
    ArvoreDireitos->expandAll();
    CarregaGrupos({});
    CarregaUsuarios({});
    // Which store this window changes: the desk's own or the office's shared one.
    InstalaBarraStatus(this)->addPermanentWidget(
        new QLabel(QStringLiteral("Arquivo de usuários: ") + QDir::toNativeSeparators(armazem_.Arquivo()), this), 1);

    connect(ListaUsuarios, &QListWidget::itemSelectionChanged, this,
            Guarda(this, &TfrmAdminUsuarios::ListaUsuariosClick));
    connect(BtnNovoUsuario, &QPushButton::clicked, this,
            Guarda(this, &TfrmAdminUsuarios::BtnNovoUsuarioClick));
    connect(BtnGravarUsuario, &QPushButton::clicked, this,
            Guarda(this, &TfrmAdminUsuarios::BtnGravarUsuarioClick));
    connect(BtnExcluirUsuario, &QPushButton::clicked, this,
            Guarda(this, &TfrmAdminUsuarios::BtnExcluirUsuarioClick));
    connect(ListaGrupos, &QListWidget::itemSelectionChanged, this,
            Guarda(this, &TfrmAdminUsuarios::ListaGruposClick));
    connect(BtnNovoGrupo, &QPushButton::clicked, this,
            Guarda(this, &TfrmAdminUsuarios::BtnNovoGrupoClick));
    connect(BtnExcluirGrupo, &QPushButton::clicked, this,
            Guarda(this, &TfrmAdminUsuarios::BtnExcluirGrupoClick));
    connect(BtnGravarDireitos, &QPushButton::clicked, this,
            Guarda(this, &TfrmAdminUsuarios::BtnGravarDireitosClick));
    connect(BtnFechar, &QPushButton::clicked, this, Guarda(this, &TfrmAdminUsuarios::BtnFecharClick));
}

void TfrmAdminUsuarios::MontaArvore(const QList<QAction *> &acoes, QTreeWidgetItem *pai)
{
    for (QAction *a : acoes) {
        if (a->isSeparator())
            continue;
        // Top-level entries go straight into the tree and others go under their menu's item. Each
        // item keeps the entry's rights key in Qt::UserRole, which is what gets saved. The shown
        // text drops the '&' mnemonic marks.
        auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(ArvoreDireitos);
        item->setText(0, a->text().remove(u'&'));
        item->setData(0, Qt::UserRole, ControleAcesso::ItemDeMenu(a));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // itens_ receives each parent before its children, in menu order.
        itens_ << item;
        if (QMenu *sub = a->menu()) {
            // A menu is on while any of its entries is: checking it checks them all.
            item->setFlags(item->flags() | Qt::ItemIsAutoTristate);
            MontaArvore(sub->actions(), item);
        }
    }
}

bool TfrmAdminUsuarios::Grava(const ArmazemUsuarios::Alteracao &altera)
{
    // Onto the store as on file now, under its lock: another desk's changes
    // since this dialog opened are kept, and shown from here on.
    const ResultadoAlteracao r = armazem_.Altera(altera);
    // The selections are read before the rebuild clears the lists, then reselected by name. A user
    // or group that vanished on file is left unselected.
    CarregaGrupos(GrupoSelecionado());
    CarregaUsuarios(UsuarioSelecionado());
    if (r.Ok())
        return true;
    // A store that could not be read or written is the application's error;
    // a change refused on what another desk did, a notice like the others.
    if (r.arquivo.Falhou())
        MostraErroAplicacao(r.Texto());
    else
        Aviso(r.recusa);
    return false;
}

QString TfrmAdminUsuarios::UsuarioSelecionado() const
{
    const auto sel = ListaUsuarios->selectedItems();
    // Only the first selected item counts. No selection gives an empty name, which the handlers
    // treat as none.
    return sel.isEmpty() ? QString() : sel.first()->text();
}

QString TfrmAdminUsuarios::GrupoSelecionado() const
{
    const auto sel = ListaGrupos->selectedItems();
    return sel.isEmpty() ? QString() : sel.first()->text();
}

void TfrmAdminUsuarios::CarregaUsuarios(const QString &selecionado)
{
    // Blocking signals stops clear and setSelected from running ListaUsuariosClick during the
    // rebuild.
    const QSignalBlocker b(ListaUsuarios);
    ListaUsuarios->clear();
    for (const UsuarioAcesso &u : armazem_.usuarios) {
        auto *i = new QListWidgetItem(u.nome, ListaUsuarios);
        i->setSelected(u.nome == selecionado);
    }
}

void TfrmAdminUsuarios::CarregaGrupos(const QString &selecionado)
{
    const QSignalBlocker b(ListaGrupos);
    // The combo's current text is saved before clearing and set back afterwards. When that group
    // is gone, findText gives -1 and std::max turns it into 0, the empty entry.
    const QString grupoUsuario = CbBxGrupo->currentText();
    ListaGrupos->clear();
    CbBxGrupo->clear();
    CbBxGrupo->addItem(QString());   // no group: an administrator needs none
    for (const GrupoAcesso &g : armazem_.grupos) {
        auto *i = new QListWidgetItem(g.nome, ListaGrupos);
        i->setSelected(g.nome == selecionado);
        CbBxGrupo->addItem(g.nome);
    }
    CbBxGrupo->setCurrentIndex(std::max(0, CbBxGrupo->findText(grupoUsuario)));
}

void TfrmAdminUsuarios::ListaUsuariosClick()
{
    // The password edits are emptied on every selection. Saving with them still empty keeps the
    // stored password, because BtnGravarUsuarioClick hashes only a typed one.
    EdtSenha->clear();
    EdtConfirma->clear();
    const UsuarioAcesso *u = armazem_.Usuario(UsuarioSelecionado());
    EdtNome->setText(u ? u->nome : QString());
    // A user whose group is not in the combo shows the empty first entry.
    CbBxGrupo->setCurrentIndex(u ? std::max(0, CbBxGrupo->findText(u->grupo)) : 0);
    ChkAdministrador->setChecked(u && u->administrador);
}

void TfrmAdminUsuarios::BtnNovoUsuarioClick()
{
    // Clearing the selection and running the selection handler blanks the form, so the next save
    // has an empty original and creates a user.
    ListaUsuarios->clearSelection();
    ListaUsuariosClick();
    EdtNome->setFocus();
}

void TfrmAdminUsuarios::BtnGravarUsuarioClick()
{
    // An empty original means a new user, which needs a password. An existing user may be saved
    // with the password left empty.
    const QString original = UsuarioSelecionado();
    const QString nome = ArmazemUsuarios::NormalizaNome(EdtNome->text());
    const QString senha = EdtSenha->text().trimmed();
    const bool administrador = ChkAdministrador->isChecked();
    const QString grupo = CbBxGrupo->currentText();
    if (nome.isEmpty()) {
        Aviso(QStringLiteral("Informe o nome do usuário."));
        EdtNome->setFocus();
        return;
    }
    if (original.isEmpty() && senha.isEmpty()) {
        Aviso(QStringLiteral("Informe a senha do usuário."));
        EdtSenha->setFocus();
        return;
    }
    // Both sides are compared after NormalizaSenha, but only the trimmed text is passed to
    // HashSenha.
    if (ArmazemUsuarios::NormalizaSenha(senha) != ArmazemUsuarios::NormalizaSenha(EdtConfirma->text())) {
        Aviso(QStringLiteral("As senhas digitadas não conferem."));
        EdtSenha->setFocus();
        return;
    }
    // hashSenha stays empty unless a password was typed. ArmazenaUsuario receives the original
    // name along with the new entry.
    UsuarioAcesso u{nome, grupo, administrador, {}};
    // RecusaUsuario checks against the copy held here, before any hashing or locking. The store
    // can still refuse under its lock inside Grava.
    if (const QString recusa = RecusaUsuario(armazem_, original, u); !recusa.isEmpty()) {
        Aviso(recusa);
        EdtNome->setFocus();
        return;
    }
    // Hashed before the store is locked, so other desks wait the least.
    if (!senha.isEmpty())
        u.hashSenha = ArmazemUsuarios::HashSenha(senha);
    if (!Grava([&](ArmazemUsuarios &a) { return ArmazenaUsuario(a, original, u); }))
        return;
    // After a save, the saved name is reselected and the form is reloaded from the store, which
    // also clears the password edits.
    CarregaUsuarios(nome);
    ListaUsuariosClick();
}

void TfrmAdminUsuarios::BtnExcluirUsuarioClick()
{
    const UsuarioAcesso *u = armazem_.Usuario(UsuarioSelecionado());
    if (!u) {
        Aviso(QStringLiteral("Selecione um usuário."));
        return;
    }
    // The name is copied so the lambda below does not read through a pointer into the store it is
    // changing.
    const QString nome = u->nome;
    if (const QString recusa = RecusaExclusaoUsuario(armazem_, nome); !recusa.isEmpty()) {
        Aviso(recusa);
        return;
    }
    if (!ConfirmaIrreversivel(QStringLiteral("Confirma a exclusão do usuário %1?").arg(nome), kTituloAcesso))
        return;
    if (!Grava([&](ArmazemUsuarios &a) { return ExcluiUsuario(a, nome); }))
        return;
    CarregaUsuarios({});
    ListaUsuariosClick();
}

void TfrmAdminUsuarios::ListaGruposClick()
{
    const GrupoAcesso *g = armazem_.Grupo(GrupoSelecionado());
    EdtGrupo->setText(g ? g->nome : QString());
    // The administrators' group may use everything: every item ticked, and
    // none to untick.
    const bool todos = g && g->nome == kGrupoAdministradores;
    // For the administrators' group every item loses its checkbox flag, so no box can be unticked.
    // Any other group gives the flag back.
    for (QTreeWidgetItem *i : std::as_const(itens_))
        i->setFlags(todos ? i->flags() & ~Qt::ItemIsUserCheckable
                          : i->flags() | Qt::ItemIsUserCheckable);
    // Leaves only: a menu's state follows its entries.
    for (QTreeWidgetItem *i : std::as_const(itens_))
        if (i->childCount() == 0)
            i->setCheckState(0, todos || (g && g->itens.contains(i->data(0, Qt::UserRole).toString()))
                                    ? Qt::Checked
                                    : Qt::Unchecked);
    BtnGravarDireitos->setEnabled(!todos);
    ArvoreDireitos->setToolTip(todos ? QStringLiteral("O grupo %1 tem todos os direitos.")
                                           .arg(kGrupoAdministradores)
                                     : QString());
}

void TfrmAdminUsuarios::BtnNovoGrupoClick()
{
    const QString nome = ArmazemUsuarios::NormalizaNome(EdtGrupo->text());
    if (nome.isEmpty()) {
        Aviso(QStringLiteral("Informe o nome do grupo."));
        EdtGrupo->setFocus();
        return;
    }
    // A duplicate is caught here against the local copy first. CriaGrupo inside Grava still
    // decides against the store as it is on file.
    if (armazem_.Grupo(nome)) {
        Aviso(QStringLiteral("Já existe um grupo com este nome."));
        EdtGrupo->setFocus();
        return;
    }
    if (!Grava([&](ArmazemUsuarios &a) { return CriaGrupo(a, nome); }))
        return;
    CarregaGrupos(nome);
    ListaGruposClick();
}

void TfrmAdminUsuarios::BtnExcluirGrupoClick()
{
    // The group deleted is the one selected in the list, not the name typed in EdtGrupo.
    const QString nome = GrupoSelecionado();
    if (nome.isEmpty()) {
        Aviso(QStringLiteral("Selecione um grupo."));
        return;
    }
    if (const QString recusa = RecusaExclusaoGrupo(armazem_, nome); !recusa.isEmpty()) {
        Aviso(recusa);
        return;
    }
    if (!ConfirmaIrreversivel(QStringLiteral("Confirma a exclusão do grupo %1?").arg(nome), kTituloAcesso))
        return;
    if (!Grava([&](ArmazemUsuarios &a) { return ExcluiGrupo(a, nome); }))
        return;
    CarregaGrupos({});
    ListaGruposClick();
}

void TfrmAdminUsuarios::BtnGravarDireitosClick()
{
    const QString nome = GrupoSelecionado();
    if (nome.isEmpty()) {
        Aviso(QStringLiteral("Selecione um grupo."));
        return;
    }
    // doMenu holds every key the tree knows; marcados holds those ticked or partly ticked. A menu
    // with only some entries granted is stored as allowed, because AplicaEm would otherwise hide
    // that menu and all its entries.
    QStringList doMenu, marcados;
    for (QTreeWidgetItem *i : std::as_const(itens_)) {
        const QString item = i->data(0, Qt::UserRole).toString();
        doMenu << item;
        if (i->checkState(0) != Qt::Unchecked)
            marcados << item;
    }
    // The result is not needed: on failure Grava has already shown why and rebuilt the lists.
    Grava([&](ArmazemUsuarios &a) { return GravaDireitos(a, nome, doMenu, marcados); });
}

void TfrmAdminUsuarios::BtnFecharClick()
{
    // Closing always accepts, since every change was written when it was made.
    accept();
}
