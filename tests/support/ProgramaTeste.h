#pragma once
// The built program for tests that run it as a process of its own.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QTemporaryDir;

// Copies the program into `pasta`, so that the settings file and the user
// store it writes beside itself land there and not in the build tree; the
// copy's path, or an empty text when the program is not built or the copy
// fails.
QString CopiaDoPrograma(const QTemporaryDir &pasta);

// The built kiro-db.
QString ProgramaKiroDb();

// What a run of kiro-db gave: its exit status (-1 when it did not end by
// itself within two minutes), its output and its errors.
struct SaidaKiroDb {
    int codigo = -1;
    QString saida;
    QString erro;
};
SaidaKiroDb RodaKiroDb(const QStringList &args,
                       const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment());
