/*
 * Fills the header and the sellers of a new voucher from the one that it fulfils. take_terms_of
 * copies fields in bulk and ends with the national currency rule; take_references_of then sets the
 * numbers and may rewrite a note that the first one copied, so it has to run second. The behaviour
 * varies with company parameters read at each call.
 */
#include "sales/voucher_rules/source_header.h"

#include "runtime/concat.h"
#include "suite/data/currencies.h"
#include "tables/vendedores.h"

namespace zelvor::sales {
namespace {

// Assigns each listed member in turn, blank values included, so whatever the target held in those
// fields is lost.
void copy_fields(Cbtes& to, const Cbtes& from, auto... fields) { ((to.*fields = from.*fields), ...); }

}  // namespace

void take_terms_of(suite::Context& context, Cbtes& cbt, const Cbtes& origin) {
  copy_fields(cbt, origin, &Cbtes::id_cliente, &Cbtes::id_cliente_ref, &Cbtes::destinatario, &Cbtes::suc_destina,
              &Cbtes::id_iva, &Cbtes::email, &Cbtes::id_vendedor, &Cbtes::id_centro_costo, &Cbtes::id_camp,
              &Cbtes::periodo_d, &Cbtes::nota_part1, &Cbtes::nota_part2);
  copy_fields(cbt, origin, &Cbtes::id_cond_pago, &Cbtes::id_cond_zlv, &Cbtes::porc_bonificacion,
              &Cbtes::porc_descespecial, &Cbtes::id_moneda, &Cbtes::cotizacion);
  copy_fields(cbt, origin, &Cbtes::fecha_estimada_d, &Cbtes::fecha_estimada_t, &Cbtes::dir_entrega, &Cbtes::id_pais,
              &Cbtes::id_provincia, &Cbtes::id_localidad, &Cbtes::persona_recibe, &Cbtes::id_transportista,
              &Cbtes::id_puerto);
  // Unlike the fields above, a batch already on the voucher survives when the origin has none.
  if (!origin.lote.empty()) cbt.lote = origin.lote;
  // Must follow the copying of currency and rate, which would otherwise bring the origin's back.
  apply_national_invoicing(context, cbt);
}

// An order numbered 120 gives pedido_nro "120" and passes on its own remito_nro. A delivery note
// numbered 45 gives remito_nro "45" and passes on its pedido_nro.
void take_references_of(suite::Context& context, Cbtes& cbt, const Cbtes& origin, bool origin_is_order) {
  const std::string number = concat(origin.comprobante_nro);
  context.trace("Se cargo CBT:Cbte_Nro_Externo del CBT2:Comprobante_nro: " + number);
  cbt.cbte_nro_externo = number;
  cbt.remito_nro = origin_is_order ? origin.remito_nro.str() : number;
  cbt.pedido_nro = origin_is_order ? number : origin.pedido_nro.str();
  if (context.param_on("Utiliza_Orden_Compra")) {
    context.trace("Param Utiliza_Orden_Compra: <> 0");
    cbt.cbte_nro_externo = origin.cbte_nro_externo;
    context.trace("Se cargo CBT:Cbte_Nro_Externo del mismo campo: " + cbt.cbte_nro_externo);
  }
  if (context.param_on("Guardar_ped_dp1")) {
    // Built from the origin's note and not from the voucher's, so calling this twice does not
    // repeat the prefix.
    cbt.nota_part1 = concat(clip("Nro.Pedido: " + origin.pedido_nro), " ", origin.nota_part1);
  }
}

void apply_national_invoicing(suite::Context& context, Cbtes& cbt) {
  if (!context.param_on("Pesificar_Remi_Pedi")) return;
  cbt.id_moneda = suite::national_currency(context);
  cbt.cotizacion = 1;
}

void take_sellers_of(suite::Context& context, Voucher& voucher, int id_trans) {
  db::Sql& sql = context.sql;
  for (const CbtesVend& row : sql.select<CbtesVend>(col(&CbtesVend::id_trans) == id_trans)) {
    context.trace("Antes de los vendedores : CVen2:Id_Vendedor " + row.id_vendedor);
    // The rows are appended under the id that the voucher has now; sellers already there stay, and
    // a second call would add the same ones again.
    voucher.sellers.push_back(
        {{voucher.cbt.id_trans, row.id_vendedor}, sql.find_or_blank<Vendedores>(row.id_vendedor).descripcion});
  }
}

}  // namespace zelvor::sales
