#pragma once
// The state of a record form: "I" (no stored record shown; a new one can be
// entered and saved) or "A" (a stored record is shown; it can be changed or
// deleted), and which buttons each state enables, given once per form:
//
//   EstadoFormulario estado{{btn_Gravar, true, false}, {btn_Alterar, false, true},
//                           {btn_Excluir, false, true}, {btn_Cancelar, true, true}};
//   estado.Define(EstadoFormulario::kAlteracao);

#include <QAbstractButton>
#include <QList>
#include <QString>

class EstadoFormulario {
public:
    inline static const QString kInclusao = QStringLiteral("I");
    inline static const QString kAlteracao = QStringLiteral("A");

    struct Botao {
        QAbstractButton *botao;
        bool emInclusao;
        bool emAlteracao;
    };

    EstadoFormulario() = default;
    EstadoFormulario(std::initializer_list<Botao> botoes) : botoes_(botoes) {}

    void Define(const QString &estado)
    {
        estado_ = estado;
        const bool inclusao = estado == kInclusao;
        for (const Botao &b : botoes_)
            b.botao->setEnabled(inclusao ? b.emInclusao : b.emAlteracao);
    }
    const QString &Estado() const { return estado_; }

private:
    QList<Botao> botoes_;
    QString estado_ = kInclusao;
};
