#pragma once
// What a save or a delete of a record service came to. The window tells the
// clerk (common/AvisoResultado.h) and puts the focus where it belongs; the
// service only says what happened.

#include "data/DbError.h"

#include <QList>
#include <QString>
#include <memory>

enum class DesfechoGravacao {
    Gravado,        // stored and committed
    JaCadastrado,   // the key is already on file: nothing stored
    NaoExisteMais,  // an UPDATE or DELETE changed no row: another desk deleted it
    Citado,         // a delete refused: death records cite the record
    TextoLongo,     // a text longer than its column: nothing sent
};

// A death record that cites a possession letter.
struct Citacao {
    int codigo = 0;
    QString nome;
    friend bool operator==(const Citacao &, const Citacao &) = default;
};

struct Resultado {
    DesfechoGravacao desfecho = DesfechoGravacao::Gravado;
    int codigo = 0;              // the key stored (a letter's code taken as MAX + 1)
    QString aviso;               // JaCadastrado: what the clerk is told, when the record says
    // JaCadastrado without an aviso: the server's own refusal, which the
    // window lets reach the application error routine, as any failure.
    std::shared_ptr<const DbError> recusa;
    QList<Citacao> citacoes;     // Citado
    QString coluna;              // TextoLongo: the column, its text's length and its width
    qsizetype tamanho = 0;
    int largura = 0;

    bool Gravou() const { return desfecho == DesfechoGravacao::Gravado; }
};

// Told when an UPDATE changed no row: another desk deleted the record after
// it was shown, so no success may be claimed.
inline const QString kRegistroNaoExisteMais = QStringLiteral(
    "O registro não existe mais no banco de dados. Ele pode ter sido excluído em outra estação.");

// Told for each death record that cites a letter whose delete was refused.
QString TextoCitacao(const Citacao &c);
