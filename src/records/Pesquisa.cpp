#include "records/Pesquisa.h"

#include "data/Query.h"

namespace {
// A keyword as the statement writes it.
QString Palavra(const DescricaoPesquisa &p, const char *maiusculas)
{
    const QString w = QString::fromLatin1(maiusculas);
    return p.minusculas ? w.toLower() : w;
}

QString OrdemPor(const DescricaoPesquisa &p, bool faixa)
{
    const bool propria = p.ordem.isEmpty() || (faixa && p.criterio.faixaNaPropriaOrdem);
    return Palavra(p, "ORDER BY ") + (propria ? p.criterio.coluna : p.ordem);
}

MontagemPesquisa Recusa(RecusaPesquisa::Motivo motivo, CaixaPesquisa caixa, const QString &mensagem)
{
    return {{}, RecusaPesquisa{motivo, caixa, mensagem}};
}

MontagemPesquisa Linha(const DescricaoPesquisa &p, const QString &linha, const QList<ParametroPesquisa> &parametros = {})
{
    MontagemPesquisa m;
    m.comando.linhas = p.selecao;
    m.comando.linhas << linha;
    m.comando.parametros = parametros;
    return m;
}

MontagemPesquisa Todos(const DescricaoPesquisa &p)
{
    return Linha(p, OrdemPor(p, false));
}

// The one place a typed text becomes a condition. The engine walks the
// column's index only for a STARTING WITH (see data/FiltroLike.h), so the
// pattern's literal head goes as one beside the LIKE.
// An accent-insensitive search goes here too: the column and the pattern
// compared in a collation that ignores accents; the index walk then needs an
// index in that collation, or the STARTING WITH stays on the exact text.
QString CondicaoTexto(const QString &coluna, const QString &parametro, const QString &padrao,
                      QList<ParametroPesquisa> &parametros)
{
    for (const auto &[nome, valor] : ParametrosLike(parametro, padrao))
        parametros.append({nome, valor});
    return CondicaoLike(coluna, parametro, padrao);
}

MontagemPesquisa PorTexto(const DescricaoPesquisa &p)
{
    const CriterioPesquisa &c = p.criterio;
    if (p.texto.isEmpty())
        return Todos(p);
    const QString padrao = PadraoLike(p.texto, p.combinacao);
    if (c.largura > 0 && padrao.size() > c.largura)
        // What the clerk may type: the column's width less the "%" that
        // "Iniciado com", "Terminado com" or "Contendo" adds.
        return Recusa(RecusaPesquisa::Motivo::TextoLongo, CaixaPesquisa::Inicial,
                      QStringLiteral("O texto da pesquisa por %1 é longo demais: digite no máximo %2 "
                                     "caracteres.")
                          .arg(p.rotuloInicial)
                          .arg(c.largura - (padrao.size() - p.texto.size())));
    QList<ParametroPesquisa> parametros;
    const QString condicao = CondicaoTexto(c.coluna, c.parametro, padrao, parametros);
    return Linha(p, Palavra(p, "WHERE ") + condicao + QLatin1Char(' ') + OrdemPor(p, false), parametros);
}

MontagemPesquisa Faixa(const DescricaoPesquisa &p, const QVariant &inicial, const QVariant &final)
{
    const CriterioPesquisa &c = p.criterio;
    const QString condicao = p.minusculas ? QStringLiteral("where %1 between :%2 and :%3 ")
                                          : QStringLiteral("WHERE %1 >= :%2 AND %1 <= :%3 ");
    return Linha(p, condicao.arg(c.coluna, c.parametro, c.parametroFinal) + OrdemPor(p, true),
                 {{c.parametro, inicial}, {c.parametroFinal, final}});
}

MontagemPesquisa PorNumeros(const DescricaoPesquisa &p)
{
    using M = RecusaPesquisa::Motivo;
    const CriterioPesquisa &c = p.criterio;
    const bool semInicial = p.inicial.isEmpty();
    const bool semFinal = p.final.isEmpty();
    if (semInicial && semFinal)
        return Todos(p);
    if (c.faixaConferida && semInicial)
        return Recusa(M::SemInicial, CaixaPesquisa::Inicial,
                      QStringLiteral("É necessário informar o %1 Inicial").arg(c.nome));
    if (c.faixaConferida && semFinal)
        return Recusa(M::SemFinal, CaixaPesquisa::Final,
                      QStringLiteral("É necessário informar o %1 Final").arg(c.nome));
    // Unchecked, a range needs both ends; the numbers are read only then.
    if (semInicial || semFinal)
        return Todos(p);
    const std::optional<int> de = InteiroDigitado(p.inicial);
    if (!de)
        return Recusa(M::NumeroInvalido, CaixaPesquisa::Inicial, TextoNumeroInvalido(p.rotuloInicial));
    const std::optional<int> ate = InteiroDigitado(p.final);
    if (!ate)
        return Recusa(M::NumeroInvalido, CaixaPesquisa::Final, TextoNumeroInvalido(p.rotuloFinal));
    if (c.faixaConferida && *ate < *de)
        return Recusa(M::InicialMaior, CaixaPesquisa::Inicial,
                      QStringLiteral("O %1 Inicial não pode ser superior ao %1 Final").arg(c.nome));
    return Faixa(p, *de, *ate);
}

MontagemPesquisa PorDatas(const DescricaoPesquisa &p)
{
    // A date that does not exist would go as NULL and find nothing, so it
    // is refused even when the other box is blank.
    if (p.dataInicial.Invalida())
        return Recusa(RecusaPesquisa::Motivo::DataInvalida, CaixaPesquisa::Inicial,
                      TextoDataInvalida(p.rotuloInicial));
    if (p.dataFinal.Invalida())
        return Recusa(RecusaPesquisa::Motivo::DataInvalida, CaixaPesquisa::Final,
                      TextoDataInvalida(p.rotuloFinal));
    if (p.dataInicial.emBranco || p.dataFinal.emBranco)
        return Todos(p);
    return Faixa(p, p.dataInicial.data, p.dataFinal.data);
}
} // namespace

MontagemPesquisa MontaPesquisa(const DescricaoPesquisa &p)
{
    switch (p.criterio.modo) {
    case ModoPesquisa::Texto: return PorTexto(p);
    case ModoPesquisa::Numeros: return PorNumeros(p);
    case ModoPesquisa::Datas: return PorDatas(p);
    case ModoPesquisa::Todos: break;
    }
    return Todos(p);
}

void Aplica(const ComandoPesquisa &c, Query &q)
{
    for (const QString &linha : c.linhas)
        q.Add(linha);
    for (const ParametroPesquisa &p : c.parametros)
        q.ParamByName(p.nome).AsVariant(p.valor);
}
