/*
 * Enrols a customer in a payment plan for overdue fees. The clerk takes a customer and then a
 * contract type; the load that follows checks both, asks database functions for the figures and
 * works out the total. Acceptance is enabled only at the end of that load, and calls a stored
 * procedure inside a transaction. After a success it may print a form and ask for the first
 * payment, and a payment not taken leads to a second procedure that annuls the contract. The free
 * functions at the end parse id lists, build the JSON arguments and do the arithmetic.
 */
#include "sales/contracts/moratorium.h"

#include <charconv>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "runtime/value.h"
#include "sales/contracts/contract_lookups.h"
#include "sales/frame/procedure_window.h"
#include "suite/data/not_installed.h"
#include "suite/data/numbering.h"
#include "suite/data/products.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/products.h"
#include "suite/lookups/prompts.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"
#include "suite/sales_reports/customer_form_print.h"
#include "suite/sales_services/receipt_form.h"
#include "tables/cbtes_cond_pago.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"
#include "tables/clientes_tipos.h"
#include "tables/contratos_tipos.h"
#include "tables/productos.h"
#include "tables/tab_formularios_tipos.h"
#include "tables/valores_tarjetas_cred.h"

namespace zelvor::sales {
namespace {

// A member of a flat JSON object: every value a string, with its quotes and backslashes escaped.
std::string member(std::string_view name, std::string_view value) {
  std::string text = concat("\"", name, "\":\"");
  for (const char c : value) {
    // The backslash goes in ahead of the character it escapes, so a\b becomes a\\b. Other
    // characters pass unchanged.
    if (c == '"' || c == '\\') text += '\\';
    // Control characters are dropped, since JSON does not allow them raw in a string. The cast
    // matters where char is signed: without it the bytes of accented letters would be negative and
    // would be dropped too.
    if (static_cast<unsigned char>(c) >= 0x20) text += c;
  }
  return text + "\"";
}

const std::string no_place =
    "El parámetro Prod_Cuota_Social con el producto de CS a controlar para la deuda no esta configurado.";
// Used as the tail of several messages after "para ", so it has to read on from there and carry no
// full stop of its own.
const std::string contract_kind = "el contrato de Moratoria/Plan de Pago seleccionado";

// The window's state hangs on ok_allowed_: cargar_datos clears it first and sets it last, and
// aceptar does nothing without it. A new check in the load should return early, or make the
// configuration check return false, to keep acceptance closed.
class Moratorium : public ProcedureWindow {
 public:
  explicit Moratorium(Context& ctx)
      : ProcedureWindow(ctx, "MoratoriaClub:Calcular:Ficha", "Adhesión a Moratoria", {.keyboard_navigation = true}) {}

 private:
  ui::Layout layout() override {
    // Reads contip_ when it is called, not when the layout is built, so the card group can follow
    // the type loaded later. The argument method tests the same flag, which keeps a hidden card
    // out of the enrolment.
    const auto cards = [this] { return contip_.flag_debito_automatico != 0; };
    return Column{
        Form{Display{"?CLI:ID_CLIENTE_EXTERNO", "Nro. Socio:", cli_.id_cliente_externo}.width(14),
             lookup(Entry{"?LOC:ID_CLIENTE", "Cliente (Código):", id_cliente_, "n_10"}.on_accepted(
                        [this] { member_taken(); }),
                    "?ELEGIRCLI", from(cli_, suite::clientes_elegir),
                    Display{"?CLI:RAZON_SOCIAL", "", cli_.razon_social}.width(40).emphasized()),
             Row{Display{"?LOC:CATEGORIA", "Categoria Actualizada:", categoria_, "n_4"},
                 Display{"?CLIT:DESCRIPCION", "", clit_.descripcion}.width(25), Stretch{},
                 Display{"?CLI:ULT_CUOTA_PAGA_D", "Última Cuota Paga:", cli_.ult_cuota_paga, "d6B"},
                 Button{"?GRUPOFAM", " Ver Grupo Familiar",
                        [this] { not_installed(context, "Club", "Grupo Familiar del Socio"); }}},
             lookup(Entry{"?LOC:ID_TIPO_CON", "Contrato a Generar:", id_tipo_con_, "n_6"}.on_accepted(
                        [this] { cargar_datos(); }),
                    "?ELEGIRCONTRATO", from(contip_, pick_contract_type),
                    Row{Display{"?CONTIP:DESCRIPCION", "", contip_.descripcion}.width(30),
                        Display{"?CONTIP:CANT_MIN_MESES", "Mín. meses:", contip_.cant_min_meses, "n_4"}}),
             Row{Display{"?CBTT:ID_TIPO_CBTE", "Tipo Cbte a Generar:", cbtt_.id_tipo_cbte}.width(5),
                 Display{"?CBTT:DESCRIPCION", "", cbtt_.descripcion}.width(30), Stretch{},
                 Display{"?CBTT2:ID_TIPO_CBTE", "Tipo de NC a Generar:", cbtt2_.id_tipo_cbte}.width(5),
                 Display{"?CBTT2:DESCRIPCION", "", cbtt2_.descripcion}.width(30)}}
            .named("?GCLIENTE"),
        Group{"Deuda",
              Form{Display{"?LOC:DEUDAGENERADA", "Deuda Anterior Generada:", deuda_generada_, "n-15.2"},
                   Display{"?LOC:ID_PROD_CUOTA_SOCIAL", "Producto de Cuota Social:", id_prod_cuota_social_}.width(14),
                   Row{Display{"?LOC:PRECIO:PROMPT", "", precio_prompt_}.width(24),
                       Display{"?LOC:PRECIO", "", precio_, "n-15.4"}},
                   Display{"?LOC:CANTIDAD_CUOTAS_ADEUDADAS", "Cantidad de Cuotas Adeudadas:", cuotas_adeudadas_, "n_4"},
                   Display{"?LOC:CANTIDAD_CUOTAS", "Cantidad de Cuotas a Abonar:", cuotas_, "n_4"},
                   Display{"?LOC:CBTES_CANT_CUOTAS_GENERAR", "Cantidad de Cuotas a Generar:", cuotas_generar_, "n_4"}}
                  .columns(2)},
        Group{"Comprobantes",
              Form{Row{Display{"?CONTIP:ID_PRODUCTO_ITEM", "Producto de moratoria a Generar:", contip_.id_producto_item}
                           .width(14),
                       Display{"?PRO2:DESCRIPCION_DETALLADA", "", pro2_.descripcion_detallada}.width(35)},
                   lookup(
                       Entry{"?CONTIP:ID_PRODUCTO_GAST_ADM", "Producto de Gastos Admin.:", contip_.id_producto_gast_adm}
                           .width(14),
                       "?CALLLOOKUP:GASTOS",
                       from(prod3_, [](Context& ctx, Productos& pro) { return productos_elegir(ctx, pro); }),
                       Display{"?PROD3:DESCRIPCION_DETALLADA", "", prod3_.descripcion_detallada}.width(35)),
                   Row{Display{"?CONTIP:ID_PRODUCTO_INTERES", "Producto para intereses:", contip_.id_producto_interes}
                           .width(14),
                       Display{"?PRO4:DESCRIPCION_DETALLADA", "", pro4_.descripcion_detallada}.width(35)},
                   Row{Display{"?CONTIP:ID_COND_PAGO", "Condicion de Pago:", contip_.id_cond_pago, "n_4"},
                       Display{"?CBTCP:DESCRIPCION", "", cbtcp_.descripcion}.width(30)},
                   Display{"?LOC:CBTE_PORC_BONIF", "Porc. de Descuento:", porc_bonif_, "n_4"},
                   Entry{"?CBT2:OBSERVACION", "Observaciones a incluir en el comprobante:", observacion_}.stretch()}},
        Group{"Ingresar Datos para Deb. Automático:",
              Row{lookup(Entry{"?LOC:ID_TARJETA", "Cod. Tarjeta:", id_tarjeta_}.width(10), "?CALLLOOKUP",
                         from(tar_, valores_tarjetas_debitos_elegir),
                         Display{"?TAR:DESCRIPCION", "", tar_.descripcion}.width(25)),
                  Entry{"?LOC:TAR_NRO", "Nro. de Tarjeta:", tar_nro_}.width(25),
                  Button{"?EDITARNRO", "Editar N°", [this] { edit_number(); }}}}
            .named("?GTARJETA")
            .visible_when(cards),
        Row{Button{"?RECALCULAR", "[F5] - Recalcular Importes", [this] { cargar_datos(); }}
                .key(keys::f(5))
                .icon(Icon::refresh),
            Stretch{},
            Form{Display{"?LOC:IMPORTE_TOTAL_CUOTAS", "Deuda Recalculada:", importe_total_cuotas_, "n-15.2"},
                 Display{"?LOC:IMPORTE_GASTOS", "Importe Gastos:", importe_gastos_, "n-15.2"},
                 Display{"?LOC:IMPORTE_MORATORIA", "Importe Total Moratoria:", importe_moratoria_, "n-15.2"}
                     .emphasized()}},
        Row{Display{"?MENSAJE", "", mensaje_}.stretch().emphasized(), Stretch{},
            Button{"?OK", "Aceptar", [this] { aceptar(); }}.icon(Icon::accept).enabled_when([this] {
              return ok_allowed_;
            }),
            cancel_button("?CANCEL", "Cancelar")},
    };
  }

  // Offers active types of category P or M. The coalesce turns a null category into an empty text,
  // which is in neither, so such a type is left out.
  static bool pick_contract_type(Context& context, ContratosTipos& contip) {
    return contratos_tipos_elegirconfiltro(
        context, contip, Condition{"coalesce(categoria, '') in (?, ?) and activo = ?", {"P", "M", 1}});
  }

  bool init() override {
    if (is_viewing()) {
      make_read_only();
      return true;
    }
    // The clerk starts at the customer picker, as if its button had been pressed; from there
    // member_taken leads on to the type.
    window.post_accepted("?ELEGIRCLI");
    return true;
  }

  // A member taken leads on to the contract's type; the card of another member is not theirs.
  void member_taken() {
    // Taking the same member again keeps the card already typed, because carded_member_ still
    // equals id_cliente_.
    if (id_cliente_ != carded_member_) clear_card();
    if (id_cliente_ != 0) window.post_accepted("?ELEGIRCONTRATO");
  }

  void clear_card() {
    id_tarjeta_ = "";
    tar_nro_ = "";
    tar_ = {};
    carded_member_ = id_cliente_;
  }

  void edit_number() {
    // No value back leaves the number as it was; a new one replaces it and the focus goes to its
    // field.
    if (const std::optional<std::string> number = suite::tarjeta_nro_editar(context, tar_nro_.str())) {
      tar_nro_ = *number;
      window.select("?LOC:TAR_NRO");
    }
  }

  // Gathers what the procedure needs from the loaded rows, not from the entry fields. The card's
  // two values stay unset unless the type works by automatic debit, and generation_json then
  // writes them as empty strings.
  MoratoriumArgument argument() const {
    MoratoriumArgument argument{.id_cliente = cli_.id_cliente, .id_tipo_con = contip_.id_tipo_con, .fecha = now()};
    if (contip_.flag_debito_automatico != 0) {
      argument.id_tarjeta = trim(id_tarjeta_.str());
      argument.tar_nro = trim(tar_nro_.str());
    }
    return argument;
  }

  // A figure of the database's: kept only when it is a number other than 0.
  template <class T>
  T figure(std::string_view function, const std::string& json) {
    const Decimal value = context.sql.value<Decimal>(concat("select ", function, "(?) from rdb$database"), json);
    context.trace(concat(function, ": ", value.to_string()));
    if (value.is_zero()) return T{};
    if constexpr (std::is_same_v<T, int>) {
      return value.to_int();
    } else {
      return T(value);
    }
  }

  // Whether the member's column holds one of the ids of the list; a blank list holds all.
  bool listed(std::string_view column, const std::string& list) {
    if (trim(list).empty()) return true;
    const std::vector<int> ids = id_list(list);
    if (ids.empty()) return false;
    std::string marks;
    Values values{cli_.id_cliente};
    for (const int id : ids) {
      // One marker for each id, with the values in the same order after the customer's: ids 3 and
      // 7 give "?, ?" and the values customer, 3, 7.
      marks += marks.empty() ? "?" : ", ?";
      values.emplace_back(id);
    }
    // The coalesce makes a null column count as 0, so a customer without a value is admitted only
    // when the list names 0.
    return !context.sql
                .run(concat("select 1 from clientes where id_cliente = ? and coalesce(", column, ", 0) in (", marks,
                            ")"),
                     values)
                .rows.empty();
  }

  bool refuse_load(const std::string& text) {
    context.screen.message(text, "Error", Icon::stop);
    return false;
  }

  // The close is posted and not made at once, so the calling code runs on after the message, with
  // the window still there.
  void close_for(const std::string& text) {
    context.screen.message(text, "Error", Icon::stop);
    window.post([this] { close(RequestCancelled); });
  }

  // Compares id_iva as a number, so "01" matches a parameter of 1. Blank text is not a registered
  // taxpayer. The answer picks between the type's two sets of voucher types, in the configuration
  // check and again in the load, so cli_ must be loaded before either.
  bool registered_taxpayer() const {
    int code = -1;
    const std::string text = trim(cli_.id_iva.str());
    std::from_chars(text.data(), text.data() + text.size(), code);
    return !text.empty() && code == context.param_int("Iva_RI");
  }

  // The type's configuration. False when the load must not let the member be enrolled.
  bool controlar_tipo_contrato() {
    bool fit = true;
    if (trim(contip_.categoria.str()) == "C") {
      close_for("El tipo de contrato seleccionado no corresponde para Moratoria/Plan de Pagos");
    }
    // The parameter names the fee product whose price the load may use later. Without it the check
    // stops here, and the remaining settings are not looked at.
    const std::string product = context.param_text("Prod_Cuota_Social");
    if (product.empty()) {
      context.screen.message(no_place, "Error", Icon::stop);
      return false;
    }
    id_prod_cuota_social_ = product;
    if (contip_.id_cond_pago == 0) {
      close_for("Debe completar una condicion de pago para el tipo de contrato Moratoria/Plan de Pagos seleccionado.");
    }
    const bool ri = registered_taxpayer();
    const std::string prefix = ri ? "El cliente es Responsable Inscripto. " : "";
    const std::string whom = ri ? " para responsables inscriptos" : "";
    if (trim((ri ? contip_.id_tipo_cbte_ri : contip_.id_tipo_cbte).str()).empty()) {
      close_for(concat(prefix, "Debe configurarse el tipo de comprobante de venta", whom,
                       " del tipo de contrato Moratoria/Plan de Pagos seleccionado."));
    } else if (trim((ri ? contip_.id_tipo_cbte_nc_ri : contip_.id_tipo_cbte_nc).str()).empty()) {
      close_for(concat(prefix, "Debe configurarse el tipo de comprobante NC", whom,
                       " del tipo de contrato Moratoria/Plan de Pagos seleccionado."));
    }
    if (trim(contip_.id_producto_item.str()).empty()) {
      context.screen.message("Se debe completar el tipo de producto para " + contract_kind + ".", "Error", Icon::stop);
      // The load still goes on to show its figures, but the false result keeps acceptance
      // disabled.
      fit = false;
    }
    return fit;
  }

  // Run before any check of the load, so that a refusal halfway leaves no amount or category of
  // the previous customer on the screen.
  void clear_figures() {
    mensaje_ = "";
    id_prod_cuota_social_ = "";
    precio_ = 0;
    importe_gastos_ = importe_total_cuotas_ = importe_moratoria_ = 0;
    cuotas_adeudadas_ = cuotas_ = cuotas_generar_ = porc_bonif_ = categoria_ = 0;
    deuda_generada_ = 0;
    clit_ = {};
  }

  void cargar_datos() {
    // Every early return below leaves this false, so a refused customer cannot be enrolled on the
    // strength of an earlier load.
    ok_allowed_ = false;
    clear_figures();
    if (id_tipo_con_ == 0 || id_cliente_ == 0) return;
    context.trace("Cargar_Datos");
    cli_ = context.sql.find_or_blank<Clientes>(id_cliente_);
    const int before = contip_.id_tipo_con;
    contip_ = context.sql.find_or_blank<ContratosTipos>(id_tipo_con_);
    // Loading the same type again, as F5 does, keeps the card. The first load has 0 in before, and
    // keeps it too.
    if (contip_.id_tipo_con != before && before != 0) clear_card();
    const bool fit = controlar_tipo_contrato();

    const bool ri = registered_taxpayer();
    cbtt_ = context.sql.find_or_blank<CbtesTipos>(ri ? contip_.id_tipo_cbte_ri : contip_.id_tipo_cbte);
    cbtt2_ = context.sql.find_or_blank<CbtesTipos>(ri ? contip_.id_tipo_cbte_nc_ri : contip_.id_tipo_cbte_nc);
    cbtcp_ = context.sql.find_or_blank<CbtesCondPago>(contip_.id_cond_pago);
    pro2_ = context.sql.find_or_blank<Productos>(contip_.id_producto_item);
    prod3_ = context.sql.find_or_blank<Productos>(contip_.id_producto_gast_adm);
    pro4_ = context.sql.find_or_blank<Productos>(contip_.id_producto_interes);

    const std::string refused = " para " + contract_kind;
    // The type decides whether an inactive customer may join; an active one passes whatever the
    // flag says.
    if (cli_.activo == 0 && contip_.flag_permite_inactivos == 0) {
      return (void)refuse_load("El cliente esta inactivo. No se permiten clientes inactivos" + refused);
    }
    if (!listed("id_tipo_cli", contip_.categorias_habilitadas.str())) {
      return (void)refuse_load("La categoría del cliente seleccionado no esta incluida en las categorias habilitadas" +
                               refused + ".");
    }
    if (!listed("id_motivo_est", contip_.estados_habilitados.str())) {
      return (void)refuse_load("El estado del cliente seleccionado no esta incluido en los estados habilitados" +
                               refused + ".");
    }

    // The same JSON serves all the qfuj_mora functions below, so their figures are for one
    // customer and one type.
    const std::string json = figures_json({.id_cliente = cli_.id_cliente, .id_tipo_con = id_tipo_con_});
    cuotas_adeudadas_ = figure<int>("qfuj_mora_cuotas_adeudadas", json);
    // Both limits are inclusive: with a minimum of 3 and a maximum of 12, a customer owing 3 or 12
    // passes, and one owing 2 or 13 is refused.
    if (cuotas_adeudadas_ < contip_.cant_min_meses) {
      return (void)refuse_load("El cliente no cumple con la cant. minima de meses adeudados" + refused);
    }
    // A maximum of 0 means no upper limit.
    if (contip_.cant_max_meses != 0 && cuotas_adeudadas_ > contip_.cant_max_meses) {
      return (void)refuse_load("El cliente no cumple con la cant. maxima de meses adeudados" + refused);
    }
    cuotas_ = figure<int>("qfuj_mora_cuotas_a_abonar", json);
    cuotas_generar_ = figure<int>("qfuj_mora_cuotas_generar", json);
    porc_bonif_ = figure<int>("qfuj_mora_porc_bonif", json);
    categoria_ = context.sql.value<int>("select sf_categ(?, current_timestamp) from rdb$database", cli_.id_cliente);
    // A category of 0 leaves clit_ blank, as clear_figures set it.
    if (categoria_ != 0) clit_ = context.sql.find_or_blank<ClientesTipos>(categoria_);

    const suite::PriceLists lists{.list = 1, .customer_list = cli_.id_lista_precio};
    // A type without an expenses product charges none; otherwise the product is priced with list 1
    // beside the customer's own list.
    importe_gastos_ = trim(contip_.id_producto_gast_adm.str()).empty()
                          ? Decimal(0)
                          : suite::produc_precio(context, contip_.id_producto_gast_adm.str(), lists, "").precio;
    // Two ways to value the debt. With the flag at 1 it is the instalments to pay at today's fee:
    // 4 at 1500 give 6000. Otherwise the database's figure is the whole debt, and precio_ shows
    // that same amount under another prompt.
    if (contip_.flag_valor_cuota_actual == 1) {
      precio_prompt_ = "Valor Actual de la Cuota:";
      precio_ =
          suite::produc_precio(context, id_prod_cuota_social_, {.customer_list = cli_.id_lista_precio}, "").precio;
      importe_total_cuotas_ = cuotas_ * precio_;
    } else {
      precio_prompt_ = "Deuda Recalculada:";
      precio_ = figure<Fixed<15, 4>>("qfuj_mora_deuda", json);
      importe_total_cuotas_ = precio_;
    }
    // Needs the debt, the expenses and the discount already set, which is why it comes after both
    // branches.
    importe_moratoria_ = moratorium_total(importe_total_cuotas_, importe_gastos_, porc_bonif_);
    deuda_generada_ = figure<Money>("qfuj_mora_deuda_generada", json);
    mensaje_ = instalments_line(std::max<int>(contip_.cant_cuotas, 1), importe_moratoria_);
    ok_allowed_ = fit;
  }

  // Generates the plan, reports the result, then prints and collects. The order matters: the
  // transaction's block ends before any message, form or receipt window opens, so no transaction
  // of this method waits on the clerk.
  void aceptar() {
    if (!ok_allowed_) return;
    // Cleared first, so that a failed attempt cannot leave the contract of an earlier one for
    // cobrar_primer_pago to annul.
    id_contrato_ = 0;
    const MoratoriumArgument enrolment = argument();
    // The card's number is the member's secret: the log has only whether there was one.
    context.trace(
        concat("qpj_moratoria_generar: ",
               generation_json({.id_cliente = enrolment.id_cliente,
                                .id_tipo_con = enrolment.id_tipo_con,
                                .id_tarjeta = enrolment.id_tarjeta,
                                .tar_nro = enrolment.tar_nro ? std::optional<std::string>("***") : std::nullopt,
                                .fecha = enrolment.fecha})));
    // Declared outside the block because the rows are read again after the transaction has ended.
    // Columns go by position: 0 is resultado, 1 id_trans, 4 id_contrato and 5 mensaje.
    db::Rows answer;
    {
      db::Transaction transaction(context.sql);
      answer = context.sql.rows(
          "select resultado, id_trans, id_trans_nc, reservado, id_contrato, mensaje from qpj_moratoria_generar(?)",
          generation_json(enrolment));
      // A connection lost at the commit leaves open whether the plan's invoice, and all with it, was stored.
      const int invoice = answer.empty() ? 0 : answer.front()[1].integer();
      if (invoice != 0) {
        suite::commit_new_voucher(context, transaction, invoice);
      } else {
        transaction.commit();
      }
    }
    // No row at all counts as a failure, like any resultado other than 0. The window stays open
    // then, and neither printing nor collection is reached.
    if (answer.empty() || answer.front()[0].integer() != 0) {
      context.screen.beep();
      const std::string why = answer.empty() ? std::string() : trim(answer.front()[5].text());
      context.screen.message(
          "Proceso Finalizado con Errores|Por favor revise los datos del cliente y los comprobantes generados.||" + why,
          "Informe de proceso", Icon::information);
      return;
    }
    context.screen.message("Proceso finalizado con éxito", "Fin Proceso", Icon::finished);
    id_contrato_ = answer.front()[4].integer();
    // The member is enrolled: whatever follows, "Aceptar" does not enrol them again, and the window closes.
    ok_allowed_ = false;
    window.post([this] { close(RequestCompleted); });

    const std::string form = context.param_text("Form_MORATORIA");
    if (!form.empty()) {
      // Printing is optional: an empty parameter, or one that names no stored form type, passes
      // without a message.
      if (const std::optional<TabFormulariosTipos> type = context.sql.find<TabFormulariosTipos>(form)) {
        suite::cliente_form_rpt(context, *type, cli_);
      }
    }
    if (contip_.flag_cobrar_primer_pago == 1) cobrar_primer_pago();
  }

  // Without its first payment the enrolment is undone. One that names no contract stands, and the clerk is reminded.
  void cobrar_primer_pago() {
    if (suite::recibos_ficha(context, cli_.id_cliente)) return;
    context.screen.beep();
    if (id_contrato_ == 0) {
      context.screen.message(
          "Ud. canceló la cobranza. Recuerde que el cliente queda adherido a la moratoria/plan de pagos con la nueva "
          "deuda generada.",
          "Atención", Icon::stop);
      return;
    }
    const std::string failure =
        "Error al intentar anular el plan de pagos / moratoria por no haber registrado el primer pago. Revise la cta. "
        "cte. del cliente.";
    const std::string json =
        concat("{", member("FlagUsarTrans", "1"), ",", member("ModoDebug", "0"), ",",
               member("Id_Contrato", std::to_string(id_contrato_)), ",", member("Fecha", Value(now()).text()), "}");
    context.trace("qpj_moratoria_anular: " + json);
    int resultado = 0;
    try {
      db::Transaction transaction(context.sql);
      resultado = context.sql.value<int>("select resultado from qpj_moratoria_anular(?)", json);
      transaction.commit();
    } catch (const Error& error) {
      // The enrolment stands, and the account needs looking at.
      return context.screen.message(concat(failure, "|", error.what()), "Fin Proceso", Icon::information);
    }
    // The procedure can also fail without an exception, through its result; that shows the same
    // text as the exception path, minus the error's detail.
    if (resultado != 0) {
      context.screen.message(failure, "Fin Proceso", Icon::information);
    } else {
      context.screen.message(
          "Se ha anulado la adhesión al plan de pagos/moratoria porque no se regisstró el primer pago.",
          "Informe de proceso", Icon::information);
    }
  }

  // What the clerk has entered. The load reads the full rows into cli_ and contip_ from these two
  // ids, and 0 in either means there is nothing to load yet.
  int id_cliente_ = 0;
  int id_tipo_con_ = 0;
  Clientes cli_;
  ClientesTipos clit_;
  ContratosTipos contip_;
  // Invoice type first, credit note type second; the load takes both from the set that fits the
  // customer's tax status.
  CbtesTipos cbtt_;
  CbtesTipos cbtt2_;
  CbtesCondPago cbtcp_;
  Productos pro2_;
  Productos prod3_;
  Productos pro4_;
  ValoresTarjetasCred tar_;
  int categoria_ = 0;
  int cuotas_adeudadas_ = 0;
  int cuotas_ = 0;
  int cuotas_generar_ = 0;
  int porc_bonif_ = 0;
  Text<30> precio_prompt_ = "Valor Actual de la Cuota:";
  // Holds the price of one fee or the whole recalculated debt, depending on the type's flag;
  // precio_prompt_ says which.
  Fixed<15, 4> precio_;
  Money importe_total_cuotas_;
  Money importe_gastos_;
  Money importe_moratoria_;
  Money deuda_generada_;
  Text<14> id_prod_cuota_social_;
  Text<10> id_tarjeta_;
  Text<60> tar_nro_;
  // Whose card the card fields hold.
  int carded_member_ = 0;
  Text<255> observacion_;
  Text<100> mensaje_ = "Información";
  bool ok_allowed_ = false;
  int id_contrato_ = 0;
};

}  // namespace

// Keeps the whole numbers of a comma-separated list and passes over the rest: "4, x,,9" gives 4
// and 9. Duplicates stay, in their order.
std::vector<int> id_list(std::string_view text) {
  std::vector<int> ids;
  std::size_t start = 0;
  while (start <= text.size()) {
    // With no comma left, find returns npos and min cuts it to the end of the text. The next start
    // then lies past the end and stops the loop.
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string item = trim(text.substr(start, end - start));
    int id = 0;
    const auto [rest, error] = std::from_chars(item.data(), item.data() + item.size(), id);
    // All of the item must have been read, so "12a" is dropped, and so is a number too large for
    // int.
    if (!item.empty() && error == std::errc() && rest == item.data() + item.size()) ids.push_back(id);
    start = end + 1;
  }
  return ids;
}

std::string figures_json(const MoratoriumArgument& argument) {
  return concat("{", member("Id_Cliente", std::to_string(argument.id_cliente)), ",",
                member("Id_Tipo_Con", std::to_string(argument.id_tipo_con)), "}");
}

// The card's members are written even when unset, as empty strings, while Fecha is left out
// altogether when there is no date. Numbers go as strings too.
std::string generation_json(const MoratoriumArgument& argument) {
  return concat("{", member("FlagUsarTrans", "1"), ",", member("ModoDebug", "0"), ",",
                member("Id_Tipo_Con", std::to_string(argument.id_tipo_con)), ",",
                member("Id_Cliente", std::to_string(argument.id_cliente)), ",",
                member("Id_Tarjeta", argument.id_tarjeta.value_or("")), ",",
                member("Tar_Nro", argument.tar_nro.value_or("")),
                argument.fecha ? "," + member("Fecha", Value(*argument.fecha).text()) : std::string(), "}");
}

// The discount applies to the expenses as well as the debt: 1000 plus 200 with 10 percent off
// gives 1200 * 0.9 = 1080. Decimal in the division matters, since 10 / 100 in int would be 0.
Money moratorium_total(const Decimal& deuda, const Decimal& gastos, int porc_bonif) {
  const Money total = deuda + gastos;
  return total * (1 - Decimal(porc_bonif) / 100);
}

std::string instalments_line(int cuotas, const Decimal& total) {
  // At least one instalment, so the division below cannot be by zero.
  const int n = std::max(cuotas, 1);
  const std::string amount = "$" + trim(Picture("n-20.2").format(Money(total / n)));
  // Pads the amount on the left to 20 characters: a total of 900 in 3 instalments gives "$300.00",
  // 7 characters, behind 13 spaces. The size is tested first because the subtraction is unsigned
  // and would wrap round for a longer amount.
  return concat(n, n == 1 ? " Cuota de" : " Cuotas de", " ",
                std::string(amount.size() < 20 ? 20 - amount.size() : 0, ' '), amount);
}

void moratoriaclub_calcular_ficha(suite::Context& context) { Moratorium(context).run(); }

}  // namespace zelvor::sales
