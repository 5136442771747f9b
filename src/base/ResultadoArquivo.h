#pragma once
// The outcome of work on a file (an export, the settings file, the user
// store, a saved report, a page file): done, stopped by the clerk, or failed
// with the file's name and the system's reason. File work returns it and
// never throws or shows a message: the window that asked decides what the
// clerk reads, and a test reads the reason.

#include <QString>

#include <optional>
#include <utility>

class [[nodiscard]] ResultadoArquivo {
public:
    enum class Situacao { Feito, Cancelado, Falhou };
    // Where a failure happened: the file could not be opened or read, was
    // read but is not a file of its kind (or is incomplete), or could not be
    // written. A window that tells the three apart says so to the clerk.
    enum class Etapa { Leitura, Conteudo, Gravacao };

    static ResultadoArquivo Feito() { return ResultadoArquivo(Situacao::Feito, {}, {}, {}); }
    static ResultadoArquivo Cancelamento() { return ResultadoArquivo(Situacao::Cancelado, {}, {}, {}); }
    static ResultadoArquivo Falha(const QString &caminho, const QString &motivo, Etapa etapa = Etapa::Gravacao)
    {
        return ResultadoArquivo(Situacao::Falhou, caminho, motivo, etapa);
    }

    Situacao situacao() const { return situacao_; }
    bool Ok() const { return situacao_ == Situacao::Feito; }
    bool Cancelou() const { return situacao_ == Situacao::Cancelado; }
    bool Falhou() const { return situacao_ == Situacao::Falhou; }
    // The file concerned and the system's reason; empty unless it failed.
    const QString &Caminho() const { return caminho_; }
    const QString &Motivo() const { return motivo_; }
    Etapa etapa() const { return etapa_; }

private:
    ResultadoArquivo(Situacao s, QString caminho, QString motivo, Etapa etapa)
        : situacao_(s), etapa_(etapa), caminho_(std::move(caminho)), motivo_(std::move(motivo))
    {
    }
    Situacao situacao_;
    Etapa etapa_;
    QString caminho_;
    QString motivo_;
};

// A read: the outcome, and the value read when it is done.
template <typename T>
class [[nodiscard]] LeituraArquivo {
public:
    LeituraArquivo(T valor) : resultado_(ResultadoArquivo::Feito()), valor_(std::move(valor)) {}
    LeituraArquivo(ResultadoArquivo falha) : resultado_(std::move(falha)) {}

    bool Ok() const { return valor_.has_value(); }
    bool Falhou() const { return resultado_.Falhou(); }
    const ResultadoArquivo &Resultado() const { return resultado_; }
    const QString &Motivo() const { return resultado_.Motivo(); }
    T &Valor() { return *valor_; }
    const T &Valor() const { return *valor_; }

private:
    ResultadoArquivo resultado_;
    std::optional<T> valor_;
};

class QSaveFile;

// Ends the writing of f, opened and written by the caller: when escrito is
// false (a write failed) the new file is dropped and the old one stays as it
// was; otherwise the new file takes the name. Either failure gives the
// file's name and the system's reason. Every file the program replaces ends
// here.
ResultadoArquivo ConcluiGravacao(QSaveFile &f, bool escrito);
