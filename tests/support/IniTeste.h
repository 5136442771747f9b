#pragma once
// A kiro.ini for a test database, written as the options dialog writes it.

#include "BancoTeste.h"
#include "base/ValoresPrograma.h"

#include <QByteArray>
#include <QString>

// Writes the file (path returned) pointing at the database; any of the three
// keys may be left out by passing false.
QString EscreveIniTeste(const BancoTeste &b, bool comDatabase = true, bool comUsuario = true,
                        bool comSenha = true);
QString CaminhoIniTeste();
// LerConfiguracao's answer (all three keys present), a failure to write the
// file counted as a failed check.
bool Completa(ValoresPrograma &v);

// A file's bytes as they are on disk (empty when it cannot be read), and a
// file written whole, its folder made first; false when it cannot be.
QByteArray ConteudoArquivo(const QString &caminho);
bool GravaArquivo(const QString &caminho, const QByteArray &conteudo);
