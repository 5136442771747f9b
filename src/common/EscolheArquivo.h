#pragma once
// Where the clerk saves a file: the one file dialog every save of the
// program goes through (report exports, saved reports and printouts, a
// printout printed to a file). It opens where Lugares::PastaRelatorios says
// (documents, then the folder last used), remembers the folder chosen, and
// gives the name the extension of the chosen filter when the clerk typed
// none: a file without it does not open in the program meant for it.

#include <QString>
#include <QStringList>

class QWidget;

// "Arquivo PDF (*.pdf)" -> "pdf"; the first pattern of the filter, empty
// when it names none ("Todos (*)").
QString ExtensaoDoFiltro(const QString &filtro);

// The name with the filter's extension added unless it already ends with
// one of the filter's patterns (in any letter case): "maio" -> "maio.pdf",
// "maio.PDF" stays, "relação 01.2024" -> "relação 01.2024.pdf".
QString ComExtensaoDoFiltro(const QString &caminho, const QString &filtro);

// Shows the save dialog with the filters (the first chosen at the start)
// and an optional file name to offer. A name that already exists is
// replaced only when the clerk says so. Returns the full path, or empty when
// the clerk gave up.
QString EscolheArquivoSalvar(QWidget *pai, const QString &titulo, const QStringList &filtros,
                             const QString &sugestao = {});

// The open dialog of the same files, started in the same folder.
QString EscolheArquivoAbrir(QWidget *pai, const QString &titulo, const QString &filtro);
