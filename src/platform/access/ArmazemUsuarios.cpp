/*
 * Reads, checks and writes the JSON user store, and applies the administration's changes to it.
 * Abre and LeExistente fill a fresh object through Le, which refuses a wrong format tag or
 * version, incomplete entries and repeated names. Salva writes the whole store back through
 * QSaveFile. AlteraArquivo takes the store's lock, reads the file afresh, runs one Alteracao on a
 * copy and saves only when the change returns no refusal. The free functions below are such
 * changes, each asking its Recusa check first. Passwords go through libsodium's crypto_pwhash_str,
 * at a cost chosen by one process-wide switch.
 */
#include "platform/access/ArmazemUsuarios.h"

#include "base/TravaArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {
// Le refuses any file whose "formato" or "versao" differs from these two, and Salva writes both.
const QString kFormato = QStringLiteral("KIRO-usuarios");
const int kVersao = 1;

// The switch UsaCustoMinimo sets and HashSenha reads, shared by every hash the process makes.
bool &CustoMinimo()
{
    static bool minimo = false;
    return minimo;
}

// For failures that are not file results (libsodium not starting, no memory for a hash): the
// caller gets an exception, not a ResultadoArquivo.
[[noreturn]] void Falha(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

// sodium_init returns 1 when the library is already started, so calling it before every hash or
// check costs little; only a negative result is a failure.
void IniciaSodium()
{
    if (sodium_init() < 0)
        Falha(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia (libsodium)."));
}

// ok ends false when v is not an array or any element is not a string; such an element is still
// appended as empty text, e.g. ["A", 3] gives ["A", ""] with ok false.
QStringList ListaTextos(const QJsonValue &v, bool *ok)
{
    QStringList lista;
    *ok = v.isArray();
    for (const QJsonValue &x : v.toArray()) {
        if (!x.isString())
            *ok = false;
        lista << x.toString();
    }
    return lista;
}
// A user or group by name; const or not as the list is.
template <typename Lista>
auto AchaPorNome(Lista &lista, const QString &nome) -> decltype(&lista.first())
{
    // Only the name asked for is normalized; stored names are compared as they are, so " maria "
    // finds "MARIA" when the store holds it in that form, as Le keeps it.
    const QString n = ArmazemUsuarios::NormalizaNome(nome);
    for (auto &x : lista)
        if (x.nome == n)
            return &x;
    return nullptr;
}
} // namespace

LeituraArquivo<ArmazemUsuarios> ArmazemUsuarios::Abre(const QString &arquivo)
{
    // Hashing and checking need libsodium, so an unusable library is reported at opening.
    IniciaSodium();
    ArmazemUsuarios a(arquivo);
    if (!QFileInfo::exists(arquivo)) {
        // A new store: writing it at once proves the folder can be written.
        if (ResultadoArquivo r = a.Salva(); r.Falhou())
            return r;
        return a;
    }
    // The file exists, so it must read as a complete store before anything else.
    if (ResultadoArquivo r = a.Le(); r.Falhou())
        return r;
    // The store is rewritten on every change, so a folder that cannot take
    // a new file is refused now rather than at the first change.
    QSaveFile teste(arquivo);
    // QSaveFile writes into a new file in the same folder; cancelWriting drops that file and
    // leaves the existing store untouched.
    if (!teste.open(QIODevice::WriteOnly))
        return ResultadoArquivo::Falha(arquivo, teste.errorString());
    teste.cancelWriting();
    return a;
}

// No write test and no libsodium start here, only Le: a missing file fails at Leitura.
LeituraArquivo<ArmazemUsuarios> ArmazemUsuarios::LeExistente(const QString &arquivo)
{
    ArmazemUsuarios a(arquivo);
    if (ResultadoArquivo r = a.Le(); r.Falhou())
        return r;
    return a;
}

QString ResultadoAlteracao::Texto() const
{
    // A file failure takes precedence over a refusal; with the file fine, the refusal text is
    // returned, empty when the change was done.
    return arquivo.Ok() ? recusa : ArmazemUsuarios::TextoFalha(arquivo);
}

ResultadoAlteracao ArmazemUsuarios::Altera(const Alteracao &altera)
{
    return AlteraArquivo(arquivo_, altera, false, this);
}

ResultadoAlteracao ArmazemUsuarios::AlteraArquivo(const QString &arquivo, const Alteracao &altera,
                                                  bool cria, ArmazemUsuarios *lido)
{
    // Taken before the read, so the read, the change and the write follow one another under the
    // lock; when it cannot be taken, nothing is read or written.
    const LeituraArquivo<TravaArquivo> trava = TravaArquivo::Toma(arquivo);
    if (!trava.Ok())
        return {trava.Resultado(), {}};
    // Starts empty: when cria is set and the file is missing, the change is applied to an empty
    // store and the save creates the file.
    ArmazemUsuarios atual(arquivo);
    // Only the first administrator's commands make a store; any other change
    // to a store that is gone would write one holding only that change.
    if (!cria || QFileInfo::exists(arquivo))
        if (ResultadoArquivo r = atual.Le(); r.Falhou())
            return {r, {}};
    // The change works on a copy, so a refused change or a failed save leaves atual as it was
    // read.
    ArmazemUsuarios novo = atual;
    // arquivo stays Feito unless the save runs, and the save runs only when altera returned an
    // empty refusal.
    ResultadoAlteracao r{ResultadoArquivo::Feito(), altera(novo)};
    if (r.recusa.isEmpty())
        r.arquivo = novo.Salva();
    if (lido)
        *lido = r.Ok() ? novo : atual;
    return r;
}

QString ArmazemUsuarios::TextoFalha(const ResultadoArquivo &r)
{
    switch (r.etapa()) {
    case ResultadoArquivo::Etapa::Leitura:
        return QStringLiteral("Não foi possível abrir o arquivo de usuários \"%1\": %2").arg(r.Caminho(), r.Motivo());
    case ResultadoArquivo::Etapa::Conteudo:
        return QStringLiteral("O arquivo de usuários \"%1\" está corrompido (%2).").arg(r.Caminho(), r.Motivo());
    case ResultadoArquivo::Etapa::Gravacao:
        // Gravacao and any failure without a stage of its own share the write message below.
        break;
    }
    return QStringLiteral("Não foi possível gravar o arquivo de usuários \"%1\": %2").arg(r.Caminho(), r.Motivo());
}

ResultadoArquivo ArmazemUsuarios::Le()
{
    // Every check on the content fails at Conteudo, apart from opening the file, which fails at
    // Leitura.
    const auto corrompido = [this](const QString &motivo) {
        return ResultadoArquivo::Falha(arquivo_, motivo, ResultadoArquivo::Etapa::Conteudo);
    };
    QFile f(arquivo_);
    if (!f.open(QIODevice::ReadOnly))
        return ResultadoArquivo::Falha(arquivo_, f.errorString(), ResultadoArquivo::Etapa::Leitura);
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &erro);
    if (erro.error != QJsonParseError::NoError)
        return corrompido(erro.errorString());
    const QJsonObject raiz = doc.object();
    // doc.object() is empty for an array document, so isObject is tested as well.
    if (!doc.isObject() || raiz.value(QStringLiteral("formato")).toString() != kFormato
        || raiz.value(QStringLiteral("versao")).toInt() != kVersao)
        return corrompido(QStringLiteral("formato desconhecido"));

    for (const QJsonValue &v : raiz.value(QStringLiteral("grupos")).toArray()) {
        const QJsonObject o = v.toObject();
        bool ok = false;
        GrupoAcesso g{NormalizaNome(o.value(QStringLiteral("nome")).toString()),
                      ListaTextos(o.value(QStringLiteral("itens")), &ok)};
        if (g.nome.isEmpty() || !ok)
            return corrompido(QStringLiteral("grupo incompleto"));
        // Grupo searches the groups appended so far, so the second entry with a name is the one
        // refused.
        if (Grupo(g.nome))
            return corrompido(QStringLiteral("grupo %1 repetido").arg(g.nome));
        grupos << g;
    }
    for (const QJsonValue &v : raiz.value(QStringLiteral("usuarios")).toArray()) {
        const QJsonObject o = v.toObject();
        UsuarioAcesso u{NormalizaNome(o.value(QStringLiteral("nome")).toString()),
                        NormalizaNome(o.value(QStringLiteral("grupo")).toString()),
                        o.value(QStringLiteral("administrador")).toBool(),
                        o.value(QStringLiteral("senha")).toString().toLatin1()};
        // administrador is tested with isBool as well, because toBool gives false for a missing
        // key and would quietly make a non-administrator.
        if (u.nome.isEmpty() || !u.hashSenha.startsWith("$argon2")
            || !o.value(QStringLiteral("administrador")).isBool())
            return corrompido(QStringLiteral("usuário incompleto"));
        // One entry per name, or a login would find one and the
        // administration change the other; and a name the database's
        // access journal can hold, or every login of that user would fail
        // when the journal row is written.
        if (Usuario(u.nome))
            return corrompido(QStringLiteral("usuário %1 repetido").arg(u.nome));
        if (!CabeEmWin1252(u.nome))
            return corrompido(QStringLiteral("nome de usuário com caracteres fora do WIN1252"));
        usuarios << u;
    }
    // Checked after the loops: a missing key gives an empty array, so the loops ran on nothing; a
    // file with "grupos" but no "usuarios" still fails here.
    if (!raiz.value(QStringLiteral("grupos")).isArray()
        || !raiz.value(QStringLiteral("usuarios")).isArray())
        return corrompido(QStringLiteral("listas ausentes"));
    return ResultadoArquivo::Feito();
}

// Writes the same keys Le reads, in the store's list order, so a saved store reads back unchanged.
ResultadoArquivo ArmazemUsuarios::Salva() const
{
    QJsonArray gs;
    for (const GrupoAcesso &g : grupos)
        gs.append(QJsonObject{{QStringLiteral("nome"), g.nome},
                              {QStringLiteral("itens"), QJsonArray::fromStringList(g.itens)}});
    QJsonArray us;
    for (const UsuarioAcesso &u : usuarios)
        us.append(QJsonObject{{QStringLiteral("nome"), u.nome},
                              {QStringLiteral("grupo"), u.grupo},
                              {QStringLiteral("administrador"), u.administrador},
                              {QStringLiteral("senha"), QString::fromLatin1(u.hashSenha)}});
    const QJsonObject raiz{{QStringLiteral("formato"), kFormato},
                           {QStringLiteral("versao"), kVersao},
                           {QStringLiteral("grupos"), gs},
                           {QStringLiteral("usuarios"), us}};
    QSaveFile f(arquivo_);
    if (!f.open(QIODevice::WriteOnly))
        return ResultadoArquivo::Falha(arquivo_, f.errorString());
    const QByteArray conteudo = QJsonDocument(raiz).toJson();
    // ConcluiGravacao is told whether every byte of the document was written.
    return ConcluiGravacao(f, f.write(conteudo) == conteudo.size());
}

UsuarioAcesso *ArmazemUsuarios::Usuario(const QString &nome)
{
    return AchaPorNome(usuarios, nome);
}

const UsuarioAcesso *ArmazemUsuarios::Usuario(const QString &nome) const
{
    return AchaPorNome(usuarios, nome);
}

GrupoAcesso *ArmazemUsuarios::Grupo(const QString &nome)
{
    return AchaPorNome(grupos, nome);
}

const GrupoAcesso *ArmazemUsuarios::Grupo(const QString &nome) const
{
    return AchaPorNome(grupos, nome);
}

int ArmazemUsuarios::Administradores() const
{
    // Counted afresh on each call, so the last-administrator checks see the store as it stands at
    // that moment.
    return int(std::count_if(usuarios.cbegin(), usuarios.cend(),
                             [](const UsuarioAcesso &u) { return u.administrador; }));
}

QByteArray ArmazemUsuarios::HashSenha(const QString &senha)
{
    IniciaSodium();
    // Normalized before hashing, the same way ConfereSenha normalizes, so " abc " and "ABC" give
    // matching hashes.
    const QByteArray s = NormalizaSenha(senha).toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const bool minimo = CustoMinimo();
    // crypto_pwhash_str writes a NUL-terminated text of at most crypto_pwhash_STRBYTES bytes, and
    // QByteArray(hash) copies up to the NUL.
    if (crypto_pwhash_str(hash, s.constData(), quint64(s.size()),
                          minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        Falha(QStringLiteral("Memória insuficiente para calcular a senha."));
    return QByteArray(hash);
}

bool ArmazemUsuarios::ConfereSenha(const QByteArray &hash, const QString &senha)
{
    IniciaSodium();
    const QByteArray s = NormalizaSenha(senha).toUtf8();
    // crypto_pwhash_str_verify reads the cost parameters from the hash itself, so a hash made at
    // either cost is checked correctly.
    return crypto_pwhash_str_verify(hash.constData(), s.constData(), quint64(s.size())) == 0;
}

void ArmazemUsuarios::UsaCustoMinimo(bool minimo)
{
    CustoMinimo() = minimo;
}

LeituraArquivo<bool> TemUsuarios(const QString &arquivo)
{
    // A missing store answers false without being created, which Abre would do.
    if (!QFileInfo::exists(arquivo))
        return false;
    // Abre also runs its write test, so a store that reads but whose folder cannot take a new file
    // fails here.
    const LeituraArquivo<ArmazemUsuarios> a = ArmazemUsuarios::Abre(arquivo);
    if (!a.Ok())
        return a.Resultado();
    return !a.Valor().usuarios.isEmpty();
}

QString CriaAdministrador(const QString &arquivo, const QString &nome, const QString &senha)
{
    const QString n = ArmazemUsuarios::NormalizaNome(nome);
    if (n.isEmpty())
        return QStringLiteral("Informe o nome do administrador.");
    // The name is written into the database's access journal at each login.
    if (!CabeEmWin1252(n))
        return QStringLiteral("O nome do administrador tem caracteres que o banco de dados não "
                              "guarda.");
    // A password of blanks only is refused; the hash is made from the trimmed text.
    if (senha.trimmed().isEmpty())
        return QStringLiteral("A senha não pode ficar em branco.");
    // Hashed before the lock: other desks wait for as little as can be.
    const QByteArray hash = ArmazemUsuarios::HashSenha(senha.trimmed());
    // cria is true: this is the only change here that may make a store where none exists.
    return ArmazemUsuarios::AlteraArquivo(arquivo, [&](ArmazemUsuarios &a) {
        // The group is added only when absent, so running this again does not repeat it.
        if (!a.Grupo(kGrupoAdministradores))
            a.grupos << GrupoAcesso{kGrupoAdministradores, {}};
        UsuarioAcesso *u = a.Usuario(n);
        if (!u) {
            a.usuarios << UsuarioAcesso{n, {}, true, {}};
            // Points into a.usuarios just after the append, and no further insertion happens
            // before it is used.
            u = &a.usuarios.last();
        }
        // An existing name is reset: this is also the way back in when the
        // office has lost every administrator password.
        u->grupo = kGrupoAdministradores;
        u->administrador = true;
        u->hashSenha = hash;
        return QString();
    }, true).Texto();
}

QString RecusaUsuario(const ArmazemUsuarios &a, const QString &original, const UsuarioAcesso &u)
{
    const UsuarioAcesso *antes = a.Usuario(original);
    // A non-empty original not found means an edit of a user that another desk removed; an empty
    // original is a new user, so antes is null.
    if (!original.isEmpty() && !antes)
        return QStringLiteral("O usuário %1 foi excluído em outra mesa.").arg(original);
    // Renaming is refused only onto another existing name; keeping the same name passes.
    if (u.nome != original && a.Usuario(u.nome))
        return QStringLiteral("Já existe um usuário com este nome.");
    // Only taking the flag from the last administrator is refused; with two, one may lose it.
    if (antes && antes->administrador && !u.administrador && a.Administradores() == 1)
        return QStringLiteral("O último administrador não pode deixar de ser administrador.");
    // An empty group is accepted; a named one must still exist in the store as read.
    if (!u.grupo.isEmpty() && !a.Grupo(u.grupo))
        return QStringLiteral("O grupo %1 foi excluído em outra mesa.").arg(u.grupo);
    return {};
}

QString ArmazenaUsuario(ArmazemUsuarios &a, const QString &original, const UsuarioAcesso &u)
{
    if (QString recusa = RecusaUsuario(a, original, u); !recusa.isEmpty())
        return recusa;
    UsuarioAcesso *x = a.Usuario(original);
    if (!x) {
        if (u.hashSenha.isEmpty())
            return QStringLiteral("Informe a senha do usuário.");
        // An empty entry is appended and then filled by the same assignments an edit uses.
        a.usuarios << UsuarioAcesso{};
        x = &a.usuarios.last();
    }
    x->nome = u.nome;
    x->grupo = u.grupo;
    x->administrador = u.administrador;
    // An empty hashSenha keeps the current one, which is why a new user needs a password first.
    if (!u.hashSenha.isEmpty())
        x->hashSenha = u.hashSenha;
    return {};
}

QString RecusaExclusaoUsuario(const ArmazemUsuarios &a, const QString &nome)
{
    const UsuarioAcesso *u = a.Usuario(nome);
    // Removing a user who is absent, or who is not an administrator, is never refused.
    if (u && u->administrador && a.Administradores() == 1)
        return QStringLiteral("O último administrador não pode ser excluído.");
    return {};
}

QString ExcluiUsuario(ArmazemUsuarios &a, const QString &nome)
{
    if (QString recusa = RecusaExclusaoUsuario(a, nome); !recusa.isEmpty())
        return recusa;
    // Already gone (another desk excluded it): done all the same.
    const QString n = ArmazemUsuarios::NormalizaNome(nome);
    a.usuarios.removeIf([&](const UsuarioAcesso &x) { return x.nome == n; });
    return {};
}

QString CriaGrupo(ArmazemUsuarios &a, const QString &nome)
{
    const QString n = ArmazemUsuarios::NormalizaNome(nome);
    // A repeated name is refused; Le would otherwise reject the store it was saved into.
    if (a.Grupo(n))
        return QStringLiteral("Já existe um grupo com este nome.");
    a.grupos << GrupoAcesso{n, {}};
    return {};
}

QString RecusaExclusaoGrupo(const ArmazemUsuarios &a, const QString &nome)
{
    const QString n = ArmazemUsuarios::NormalizaNome(nome);
    // Only membership blocks the removal; the group's item list does not matter.
    const bool emUso = std::any_of(a.usuarios.cbegin(), a.usuarios.cend(),
                                   [&](const UsuarioAcesso &u) { return u.grupo == n; });
    if (emUso)
        return QStringLiteral("O grupo %1 tem usuários e não pode ser excluído.").arg(n);
    return {};
}

QString ExcluiGrupo(ArmazemUsuarios &a, const QString &nome)
{
    if (QString recusa = RecusaExclusaoGrupo(a, nome); !recusa.isEmpty())
        return recusa;
    const QString n = ArmazemUsuarios::NormalizaNome(nome);
    // A group already absent leaves the list as it was and still counts as done.
    a.grupos.removeIf([&](const GrupoAcesso &g) { return g.nome == n; });
    return {};
}

QString GravaDireitos(ArmazemUsuarios &a, const QString &grupo, const QStringList &doMenu,
                      const QStringList &marcados)
{
    GrupoAcesso *g = a.Grupo(grupo);
    if (!g)
        return QStringLiteral("O grupo %1 foi excluído em outra mesa.").arg(grupo);
    // Items of doMenu are dropped and marcados added: with itens {A, B, X}, doMenu {A, B, C} and
    // marcados {C}, the group ends with {X, C}.
    QStringList itens;
    for (const QString &i : std::as_const(g->itens))
        if (!doMenu.contains(i))
            itens << i;
    g->itens = itens + marcados;
    return {};
}
