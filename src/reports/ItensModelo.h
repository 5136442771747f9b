#pragma once
// Shorthands for the rows of the system's report templates, so each row of
// a table reads as the table does: Arial at a pixel height, alignments in a
// letter.

#include "platform/report/ModeloRelatorio.h"

namespace modelo {
// Arial whose character height the template gives in pixels at 96 per inch.
inline Fonte Arial(double pixels, bool negrito = false, bool sublinhado = false)
{
    return {QStringLiteral("Arial"), PontosDePixels(pixels), negrito, sublinhado};
}

constexpr auto E = AlinhaH::Esquerda;
constexpr auto C = AlinhaH::Centro;
constexpr auto D = AlinhaH::Direita;
constexpr auto Topo = AlinhaV::Topo;
constexpr auto Meio = AlinhaV::Centro;
constexpr auto Base = AlinhaV::Base;
constexpr bool Cresce = true;
} // namespace modelo
