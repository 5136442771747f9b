/*
 * Backs the save and open dialogs. Padroes pulls the wildcard patterns out of a filter,
 * ExtensaoDoFiltro takes the first as the extension, and ComExtensaoDoFiltro adds it to a chosen
 * name that matches none of them. EscolheArquivoSalvar keeps reopening its dialog until the clerk
 * gives up or accepts a name that is new or may be replaced, and remembers the folder only then.
 */
#include "common/EscolheArquivo.h"

#include "base/Lugares.h"
#include "common/Mensagem.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The patterns between the parentheses: "Texto (*.txt *.TXT)" -> ["*.txt", "*.TXT"].
QStringList Padroes(const QString &filtro)
{
    // Only the first parenthesised group counts: "A (*.a) B (*.b)" yields just "*.a".
    static const QRegularExpression entreParenteses(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch m = entreParenteses.match(filtro);
    return m.hasMatch() ? m.captured(1).split(u' ', Qt::SkipEmptyParts) : QStringList{};
}
} // namespace

QString ExtensaoDoFiltro(const QString &filtro)
{
    const QStringList padroes = Padroes(filtro);
    if (padroes.isEmpty() || !padroes.first().startsWith(QStringLiteral("*.")))
        return {};
    const QString extensao = padroes.first().mid(2);
    // A pattern such as "*.t?t" or "*.*" gives no extension, so nothing is appended.
    return extensao.contains(u'*') || extensao.contains(u'?') ? QString() : extensao;
}

QString ComExtensaoDoFiltro(const QString &caminho, const QString &filtro)
{
    const QString extensao = ExtensaoDoFiltro(filtro);
    if (caminho.isEmpty() || extensao.isEmpty())
        return caminho;
    const QString nome = QFileInfo(caminho).fileName();
    // QDir::match ignores letter case, so "maio.PDF" matches "*.pdf" and is kept as typed.
    for (const QString &p : Padroes(filtro))
        if (QDir::match(p, nome))
            return caminho;
    // "maio" with "PDF (*.pdf)" becomes "maio.pdf".
    return caminho + u'.' + extensao;
}

QString EscolheArquivoSalvar(QWidget *pai, const QString &titulo, const QStringList &filtros,
                             const QString &sugestao)
{
    QString inicio = Lugares::PastaRelatorios();
    if (!sugestao.isEmpty())
        inicio = QFileInfo(sugestao).isAbsolute() ? sugestao : QDir(inicio).filePath(sugestao);
    for (;;) {
        QFileDialog dialogo(pai, titulo, inicio, filtros.join(QStringLiteral(";;")));
        dialogo.setObjectName(QStringLiteral("dlg_Salvar"));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
        // The name is only complete once the extension is added: the
        // question about replacing a file is asked below, on that name.
        dialogo.setOption(QFileDialog::DontConfirmOverwrite);
        if (!filtros.isEmpty())
            dialogo.selectNameFilter(filtros.first());
        // Cancel, or no file at all, returns empty and leaves the remembered folder unchanged.
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return {};
        const QString escolhido = ComExtensaoDoFiltro(dialogo.selectedFiles().first(), dialogo.selectedNameFilter());
        if (QFileInfo::exists(escolhido)
            && !Confirma(QStringLiteral("O arquivo \"%1\" já existe. Deseja substituí-lo?")
                             .arg(QDir::toNativeSeparators(escolhido)),
                         titulo, Botao::Nao)) {
            // The dialog reopens on the refused name, so the clerk can edit it rather than start
            // over.
            inicio = escolhido;
            continue;
        }
        Lugares::LembraPastaRelatorios(escolhido);
        return escolhido;
    }
}

QString EscolheArquivoAbrir(QWidget *pai, const QString &titulo, const QString &filtro)
{
    return QFileDialog::getOpenFileName(pai, titulo, Lugares::PastaRelatorios(), filtro);
}
