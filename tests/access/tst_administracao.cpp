// The user administration: only an administrator gets the dialog; users
// added, changed and removed with the refusals (passwords that differ, the
// last administrator); groups and their rights on the tree of the real main
// menu; every change read back from the file.
#include "base/ValoresPrograma.h"
#include "ArmazemTeste.h"
#include "JanelasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "app/UPrincipal.h"
#include "platform/access/ControleAcesso.h"
#include "platform/access/UAdminUsuarios.h"

#include <QFile>
#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <algorithm>

namespace {
// An unreadable or missing file gives an empty array. Callers compare these bytes before and after
// an action to prove the file was not written.
QByteArray Bytes(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Clica(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

void Escolhe(QListWidget *lista, const QString &texto)
{
    const auto achados = lista->findItems(texto, Qt::MatchExactly);
    // A failed check inside this helper returns from the helper only. The calling test goes on,
    // already marked as failed.
    QVERIFY2(achados.size() == 1, qPrintable(texto));
    // The click lands on the item's centre in the viewport, as a user's would, so the list's own
    // selection handling runs.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualItemRect(achados.first()).center());
    QVERIFY(achados.first()->isSelected());
}

void Preenche(QLineEdit *e, const QString &texto)
{
    Clica(e);
    // The old text is selected and deleted, then the new text is typed key by key. This way the
    // field's key handling, such as an uppercase filter, sees every character.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
}

QTreeWidgetItem *ItemDaArvore(QTreeWidget *arvore, const QString &item)
{
    // Items are matched on their UserRole data, not their visible text. For example, "Obitos1" is
    // shown as "Óbitos". The search returns nullptr when no item matches.
    for (QTreeWidgetItemIterator i(arvore); *i; ++i)
        if ((*i)->data(0, Qt::UserRole).toString() == item)
            return *i;
    return nullptr;
}

// The main window's menu bound, an administrator logged in.
struct AdministradorLogado {
    // Members are built in declaration order, so the store's file exists before `c` opens it.
    ArmazemTeste t;
    ControleAcesso c{AbreArmazem(t.arquivo)};
    TfrmPrincipal principal{ValoresPrograma{}};
    AdministradorLogado()
    {
        // The menu is bound before the login, so the login can act on a menu that is already
        // known.
        c.VinculaMenu(principal.MainMenu1);
        // The login is typed in lower case while the store holds "ADMIN", so the name matches
        // without regard to case.
        c.ConfereUsuario(QStringLiteral("admin"), kSenhaAdmin);
    }
};

// Fills the user fields and presses Gravar.
void GravaUsuario(TfrmAdminUsuarios &frm, const QString &nome, const QString &senha,
                  const QString &confirma)
{
    Preenche(frm.EdtNome, nome);
    Preenche(frm.EdtSenha, senha);
    Preenche(frm.EdtConfirma, confirma);
    Clica(frm.BtnGravarUsuario);
}

// An administration dialog on the test store, over the real main menu.
struct Administracao {
    ArmazemTeste t;
    ControleAcesso c{AbreArmazem(t.arquivo)};
    TfrmPrincipal principal{ValoresPrograma{}};
    // Declared after `c` and `principal` because its constructor reads both.
    TfrmAdminUsuarios frm{c.Armazem(), principal.MainMenu1};
    // Declared last, so it is destroyed first and stops capturing boxes before the dialog goes
    // away.
    RespostasMensagem r;

    Administracao() { MostraAtiva(&frm); }

    void GravaUsuario(const QString &nome, const QString &senha, const QString &confirma)
    {
        ::GravaUsuario(frm, nome, senha, confirma);
    }
};
} // namespace

class TestAdministracao : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so a window left open makes that test fail.
    void cleanup() { QVERIFY(NenhumaJanelaVisivel()); }
    void barraDeStatus();
    void somenteAdministrador_data();
    void somenteAdministrador();
    void administradorVeArvoreDoMenu();
    void administradorQueSeExcluiGuardaOMenu();
    void usuarioRecusado_data();
    void usuarioRecusado();
    void ultimoAdministrador();
    void usuariosGravadosRelidos();
    void nomeEmMaiusculasDoWin1252();
    void direitosEGruposGravadosRelidos();
    void grupoAdministradoresComTodosOsDireitos();
};

// A status bar a line of text high, along the bottom of a window laid out
// by coordinates, naming the user store the window changes.
void TestAdministracao::barraDeStatus()
{
    Administracao a;
    auto *barra = a.frm.findChild<QStatusBar *>(QStringLiteral("BarraStatus"));
    QVERIFY(barra);
    QVERIFY(barra->isVisible());
    QVERIFY(barra->height() >= barra->fontMetrics().height());
    // QRect::bottom() is top + height - 1, so this equality means the bar reaches the window's
    // last pixel row.
    QCOMPARE(barra->geometry().bottom(), a.frm.height() - 1);
    QVERIFY(barra->geometry().top() > a.frm.BtnFechar->geometry().bottom());
    const QList<QLabel *> textos = barra->findChildren<QLabel *>();
    QVERIFY(std::any_of(textos.begin(), textos.end(), [&a](QLabel *l) {
        // The path is compared in native separators, the form the label is expected to show.
        return l->text().contains(QDir::toNativeSeparators(a.t.arquivo));
    }));
    a.frm.close();
}

void TestAdministracao::somenteAdministrador_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("texto");
    QTest::newRow("ninguém logado") << "" << "Nenhum usuário ativo...";
    QTest::newRow("usuário comum")
        << "MARIA" << "Sinto muito, mas esta opção só pode ser acessada por um ADMINISTRADOR.";
}

void TestAdministracao::somenteAdministrador()
{
    QFETCH(QString, usuario);
    QFETCH(QString, texto);
    ArmazemTeste t;
    ControleAcesso c(AbreArmazem(t.arquivo));
    RespostasMensagem r;
    // Only the clerk's row logs in, with kSenhaMaria. A return of 1 means the login was accepted.
    if (!usuario.isEmpty())
        QCOMPARE(c.ConfereUsuario(usuario, kSenhaMaria), 1);
    // Were a dialog opened, this closes it and the test fails instead of hanging.
    static bool abriu;
    // Static so that the capture-less timer lambda can set it. It is reset because the value would
    // otherwise carry over from the previous data row.
    abriu = false;
    // A zero-delay timer runs at the next pass of an event loop: inside a modal dialog's own loop
    // if one opens, otherwise at processEvents below.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            abriu = true;
            w->close();
        }
    });
    c.AdministraUsuarios(nullptr);
    QCoreApplication::processEvents();
    QVERIFY(!abriu);
    ConfereAviso(r, texto);
}

void TestAdministracao::administradorVeArvoreDoMenu()
{
    AdministradorLogado a;
    bool visto = false;
    NoDialogoModal([&](QWidget *w) {
        auto *frm = qobject_cast<TfrmAdminUsuarios *>(w);
        QVERIFY(frm);
        visto = true;
        // Five menus with ten commands among them, separators left out.
        QCOMPARE(frm->ArvoreDireitos->topLevelItemCount(), 5);
        int itens = 0;
        for (QTreeWidgetItemIterator i(frm->ArvoreDireitos); *i; ++i)
            ++itens;
        // The iterator walks every level, so 15 is the 5 top-level menus plus the 10 commands
        // under them.
        QCOMPARE(itens, 15);
        QTreeWidgetItem *obitos = ItemDaArvore(frm->ArvoreDireitos, QStringLiteral("Obitos1"));
        QVERIFY(obitos);
        QCOMPARE(obitos->text(0), QStringLiteral("Óbitos"));
        QCOMPARE(obitos->parent()->data(0, Qt::UserRole).toString(), QStringLiteral("Cadastro1"));
        // The two users from ArmazemTeste: ADMIN and MARIA.
        QCOMPARE(frm->ListaUsuarios->count(), 2);
        Clica(frm->BtnFechar);
    });
    a.c.AdministraUsuarios(&a.principal);
    QVERIFY(visto);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestAdministracao::administradorQueSeExcluiGuardaOMenu()
{
    AdministradorLogado a;
    RespostasMensagem r;
    NoDialogoModal([](QWidget *w) {
        auto *frm = qobject_cast<TfrmAdminUsuarios *>(w);
        QVERIFY(frm);
        Clica(frm->BtnNovoUsuario);
        Clica(frm->ChkAdministrador);
        GravaUsuario(*frm, QStringLiteral("CHEFE"), QStringLiteral("Chefe1"), QStringLiteral("Chefe1"));
        Escolhe(frm->ListaUsuarios, QStringLiteral("ADMIN"));
        Clica(frm->BtnExcluirUsuario);   // answered Sim
        Clica(frm->BtnFechar);
    });
    a.c.AdministraUsuarios(&a.principal);
    // Read back from the file after the dialog closes, not from the dialog's copy.
    QVERIFY(!AbreArmazem(a.t.arquivo).Usuario(QStringLiteral("ADMIN")));
    // The session goes on with the menu it had, so the way out is still there.
    QVERIFY(a.principal.Sair->isEnabled());
    // The old administrator's menu stays as it was after he deletes himself, including the way
    // out.
    QVERIFY(a.principal.Cadastro1->menuAction()->isVisible());
}

void TestAdministracao::usuarioRecusado_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("confirma");
    QTest::addColumn<QString>("texto");
    // A name of spaces counts as no name.
    QTest::newRow("sem nome") << "  " << "abc1" << "abc1" << "Informe o nome do usuário.";
    QTest::newRow("sem senha") << "JOAO" << "" << "" << "Informe a senha do usuário.";
    QTest::newRow("senhas diferentes") << "JOAO" << "abc1" << "abc2"
                                       << "As senhas digitadas não conferem.";
    // "maria" collides with the stored MARIA, so names that differ only in case count as the same.
    QTest::newRow("nome repetido") << "maria" << "abc1" << "abc1"
                                   << "Já existe um usuário com este nome.";
}

void TestAdministracao::usuarioRecusado()
{
    QFETCH(QString, nome);
    QFETCH(QString, senha);
    QFETCH(QString, confirma);
    QFETCH(QString, texto);
    Administracao a;
    const QByteArray antes = Bytes(a.t.arquivo);
    Clica(a.frm.BtnNovoUsuario);
    a.GravaUsuario(nome, senha, confirma);
    ConfereAviso(a.r, texto);
    // Byte-for-byte equality shows that a refused entry writes nothing to the file.
    QCOMPARE(Bytes(a.t.arquivo), antes);
    QCOMPARE(a.frm.ListaUsuarios->count(), 2);
}

void TestAdministracao::ultimoAdministrador()
{
    Administracao a;
    Escolhe(a.frm.ListaUsuarios, QStringLiteral("ADMIN"));
    QVERIFY(a.frm.ChkAdministrador->isChecked());
    Clica(a.frm.BtnExcluirUsuario);
    ConfereAviso(a.r, QStringLiteral("O último administrador não pode ser excluído."));
    // Unticking and saving must also be refused. The re-read below confirms the file still marks
    // ADMIN as an administrator.
    Clica(a.frm.ChkAdministrador);
    Clica(a.frm.BtnGravarUsuario);
    ConfereAviso(a.r, QStringLiteral("O último administrador não pode deixar de ser administrador."));
    QVERIFY(AbreArmazem(a.t.arquivo).Usuario(QStringLiteral("ADMIN"))->administrador);

    // With a second administrator the first may go.
    Clica(a.frm.BtnNovoUsuario);
    Clica(a.frm.ChkAdministrador);
    a.GravaUsuario(QStringLiteral("chefe"), QStringLiteral("Chefe1"), QStringLiteral("Chefe1"));
    Escolhe(a.frm.ListaUsuarios, QStringLiteral("ADMIN"));
    // The answer is queued before the click that asks the question. The checks after it confirm a
    // question box whose default is No.
    a.r.Responde(Botao::Sim);
    Clica(a.frm.BtnExcluirUsuario);
    QCOMPARE(a.r.Ultima().icone, Icone::Pergunta);
    QCOMPARE(a.r.Ultima().padrao, Botao::Nao);
    const ArmazemUsuarios lido = AbreArmazem(a.t.arquivo);
    QVERIFY(!lido.Usuario(QStringLiteral("ADMIN")));
    QVERIFY(lido.Usuario(QStringLiteral("CHEFE"))->administrador);
    // Still two users: CHEFE was added and ADMIN removed.
    QCOMPARE(a.frm.ListaUsuarios->count(), 2);
}

void TestAdministracao::usuariosGravadosRelidos()
{
    Administracao a;
    // A new clerk in BALCAO (the list: none, ADMINISTRADORES, BALCAO).
    Clica(a.frm.BtnNovoUsuario);
    a.frm.CbBxGrupo->setFocus();
    // Two Down presses go from the blank first entry, past ADMINISTRADORES, to BALCAO.
    QTest::keyClick(a.frm.CbBxGrupo, Qt::Key_Down);
    QTest::keyClick(a.frm.CbBxGrupo, Qt::Key_Down);
    QCOMPARE(a.frm.CbBxGrupo->currentText(), QStringLiteral("BALCAO"));
    // The surrounding spaces and lower case are dropped: the user is found as JOAO and logs in as
    // "joao".
    a.GravaUsuario(QStringLiteral(" joao "), QStringLiteral("Joao-1"), QStringLiteral("Joao-1"));
    QCOMPARE(a.r.Quantas(), 0);

    // MARIA gets a new password; leaving it blank would keep the old one.
    Escolhe(a.frm.ListaUsuarios, QStringLiteral("MARIA"));
    QCOMPARE(a.frm.CbBxGrupo->currentText(), QStringLiteral("BALCAO"));
    a.GravaUsuario(QStringLiteral("MARIA"), QStringLiteral("Nova-2"), QStringLiteral("Nova-2"));
    Escolhe(a.frm.ListaUsuarios, QStringLiteral("ADMIN"));
    // An empty password keeps the old one; the ADMIN login with kSenhaAdmin below proves it.
    a.GravaUsuario(QStringLiteral("ADMIN"), {}, {});
    QCOMPARE(a.r.Quantas(), 0);

    ControleAcesso relido(AbreArmazem(a.t.arquivo));
    const UsuarioAcesso *joao = relido.Armazem().Usuario(QStringLiteral("JOAO"));
    QVERIFY(joao);
    QCOMPARE(joao->grupo, QStringLiteral("BALCAO"));
    QVERIFY(!joao->administrador);
    QCOMPARE(relido.ConfereUsuario(QStringLiteral("joao"), QStringLiteral("Joao-1")), 1);
    QCOMPARE(relido.ConfereUsuario(QStringLiteral("MARIA"), QStringLiteral("Nova-2")), 1);
    QCOMPARE(relido.ConfereUsuario(QStringLiteral("ADMIN"), kSenhaAdmin), 1);
    // Three users: ADMIN, MARIA and the new JOAO.
    QCOMPARE(relido.Armazem().usuarios.size(), 3);
}

// A name takes the capitals WIN1252 holds as it is typed, and µ, whose
// capital is Greek, as it is: stored, logged in and journalled the same.
void TestAdministracao::nomeEmMaiusculasDoWin1252()
{
    Administracao a;
    Clica(a.frm.BtnNovoUsuario);
    a.frm.EdtNome->setFocus();
    // Typed into the focused field, so the field's uppercasing applies: ã becomes Ã, and µ is left
    // unchanged.
    Digita(QStringLiteral("joão µ"));
    QCOMPARE(a.frm.EdtNome->text(), QStringLiteral("JOÃO µ"));
    Preenche(a.frm.EdtSenha, QStringLiteral("Senha-1"));
    Preenche(a.frm.EdtConfirma, QStringLiteral("Senha-1"));
    Clica(a.frm.BtnGravarUsuario);
    QCOMPARE(a.r.Quantas(), 0);

    ControleAcesso relido(AbreArmazem(a.t.arquivo));
    QCOMPARE(relido.Armazem().usuarios.last().nome, QStringLiteral("JOÃO µ"));
    // A login with surrounding spaces and lower case matches the stored name, and the logged name
    // comes back in its stored form.
    QCOMPARE(relido.ConfereUsuario(QStringLiteral(" joão µ "), QStringLiteral("Senha-1")), 1);
    QCOMPARE(relido.UsuarioLogado(), QStringLiteral("JOÃO µ"));
}

void TestAdministracao::direitosEGruposGravadosRelidos()
{
    Administracao a;
    Escolhe(a.frm.ListaGrupos, QStringLiteral("BALCAO"));
    QTreeWidget *arvore = a.frm.ArvoreDireitos;
    QTreeWidgetItem *obitos = ItemDaArvore(arvore, QStringLiteral("Obitos1"));
    QCOMPARE(ItemDaArvore(arvore, QStringLiteral("CartadePosse1"))->checkState(0), Qt::Checked);
    QCOMPARE(obitos->checkState(0), Qt::Unchecked);
    // A parent item shows PartiallyChecked when only some of the items under it are ticked.
    QCOMPARE(ItemDaArvore(arvore, QStringLiteral("Cadastro1"))->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(ItemDaArvore(arvore, QStringLiteral("Ajuda1"))->checkState(0), Qt::Unchecked);

    // Obitos1 on, Ajuda1 on with all it holds, CartadePosse1 off.
    arvore->setFocus();
    for (const QString &item : {QStringLiteral("Obitos1"), QStringLiteral("Ajuda1"),
                                QStringLiteral("CartadePosse1")}) {
        arvore->setCurrentItem(ItemDaArvore(arvore, item));
        // Space toggles the current item's tick. Ticking Ajuda1 also ticks the items under it,
        // which is why Sobre1 is checked just after.
        QTest::keyClick(arvore, Qt::Key_Space);
    }
    QCOMPARE(ItemDaArvore(arvore, QStringLiteral("Sobre1"))->checkState(0), Qt::Checked);
    Clica(a.frm.BtnGravarDireitos);

    Preenche(a.frm.EdtGrupo, QStringLiteral("plantao"));
    // The typed "plantao" is stored as PLANTAO, as the read-back below shows.
    Clica(a.frm.BtnNovoGrupo);
    QCOMPARE(a.r.Quantas(), 0);
    Escolhe(a.frm.ListaGrupos, QStringLiteral("BALCAO"));
    Clica(a.frm.BtnExcluirGrupo);
    ConfereAviso(a.r, QStringLiteral("O grupo BALCAO tem usuários e não pode ser excluído."));

    const ArmazemUsuarios lido = AbreArmazem(a.t.arquivo);
    QStringList itens = lido.Grupo(QStringLiteral("BALCAO"))->itens;
    itens.sort();
    // Sub1 and Neto1 are not in this menu: kept as they were.
    QCOMPARE(itens, (QStringList{"Ajuda1", "Cadastro1", "Neto1", "Obitos1", "Sobre1", "Sub1"}));
    QVERIFY(lido.Grupo(QStringLiteral("PLANTAO"))->itens.isEmpty());
    // Three groups: ADMINISTRADORES, BALCAO and the new PLANTAO.
    QCOMPARE(lido.grupos.size(), 3);

    // The removal goes through once the group is free.
    Escolhe(a.frm.ListaGrupos, QStringLiteral("PLANTAO"));
    a.r.Responde(Botao::Sim);
    Clica(a.frm.BtnExcluirGrupo);
    QCOMPARE(a.r.Ultima().padrao, Botao::Nao);
    QVERIFY(!AbreArmazem(a.t.arquivo).Grupo(QStringLiteral("PLANTAO")));
}

// ADMINISTRADORES shows what its members may do: every item ticked, none
// to untick, nothing to save; the next group is editable again.
void TestAdministracao::grupoAdministradoresComTodosOsDireitos()
{
    Administracao a;
    Escolhe(a.frm.ListaGrupos, kGrupoAdministradores);
    QTreeWidget *arvore = a.frm.ArvoreDireitos;
    for (QTreeWidgetItemIterator i(arvore); *i; ++i)
        QVERIFY2((*i)->checkState(0) == Qt::Checked, qPrintable((*i)->text(0)));
    QVERIFY(!a.frm.BtnGravarDireitos->isEnabled());
    QTreeWidgetItem *obitos = ItemDaArvore(arvore, QStringLiteral("Obitos1"));
    arvore->setFocus();
    arvore->setCurrentItem(obitos);
    QTest::keyClick(arvore, Qt::Key_Space);
    // Space leaves the item ticked, because this group's ticks cannot be changed.
    QCOMPARE(obitos->checkState(0), Qt::Checked);

    Escolhe(a.frm.ListaGrupos, QStringLiteral("BALCAO"));
    QVERIFY(a.frm.BtnGravarDireitos->isEnabled());
    // Switching groups reloads the tree with BALCAO's stored rights, and its items can be toggled
    // again.
    QCOMPARE(obitos->checkState(0), Qt::Unchecked);
    arvore->setCurrentItem(obitos);
    QTest::keyClick(arvore, Qt::Key_Space);
    QCOMPARE(obitos->checkState(0), Qt::Checked);
    // No box appeared, and the rights button was never pressed, so the file keeps its earlier
    // contents.
    QCOMPARE(a.r.Quantas(), 0);
    // The store is as it was: ADMINISTRADORES still holds no list of its own.
    QVERIFY(AbreArmazem(a.t.arquivo).Grupo(kGrupoAdministradores)->itens.isEmpty());
}

// QTEST_MAIN creates the application object and runs every private slot in order, each followed by
// cleanup.
QTEST_MAIN(TestAdministracao)
#include "tst_administracao.moc"
