/*
 * Gathers a customer's details, balances and contacts in a window for reading, opened either in
 * the caller's context or on a thread of its own. The customer's id travels in the context's
 * handover; prime loads the records and balances from it into members, and the layout binds its
 * controls to these. The check of the CUIT registration ends the load and can also be called by
 * itself. CustomerStatisticsOpener decides whether and where the window opens and keeps the
 * thread's id, so that it can end that window later.
 */
#include "sales/voucher_dialogs/customer_statistics.h"

#include <utility>

#include "sales/frame/procedure_window.h"
#include "suite/data/application.h"
#include "suite/data/cheques.h"
#include "suite/data/currencies.h"
#include "suite/data/voucher_words.h"
#include "suite/framework/browse.h"
#include "tables/clientes.h"
#include "tables/clientes_estados.h"
#include "tables/clientes_promotores.h"
#include "tables/clientes_tipos.h"
#include "tables/crm_cont_motivos.h"
#include "tables/crm_cont_tipos.h"
#include "tables/crm_contactos.h"
#include "tables/iva.h"
#include "tables/proveedores.h"
#include "tables/tab_puertos.h"
#include "tables/tab_zonas.h"

namespace zelvor::sales {
namespace {

constexpr ui::Colour within_credit{0, 110, 0};
constexpr ui::Colour beyond_credit{200, 0, 0};

struct CustomerBalances {
  Money saldo_ctacte;
  Money saldo_chepro;
  Money saldo_cheter;
  Money saldocheqpendacred;
  // The sum of the customer's three credit limits: 1000, 500 and 300 give 1800.
  Money limite_credito;
  // The total balance stands in one of these two, by whether it has reached the credit.
  Money creddisponible;
  Money sincredito;
};

CustomerBalances compute_customer_balances(Context& context, const Clientes& cli) {
  // The two sums over valores split the customer's cheques in portfolio by propio. In SQL a NULL
  // there meets neither "= 1" nor "<> 1", so such a row is in neither sum. Annulled vouchers stay
  // out of the current account.
  CustomerBalances balances{
      .saldo_ctacte = context.sql.value<Decimal>(
          "select sum(saldo) from clientes_ctacte where id_cliente = ? and saldo <> 0 and id_estado_cbte <> ?",
          cli.id_cliente, Est_Cbte_Anulado),
      .saldo_chepro = context.sql.value<Decimal>(
          "select sum(importe) from valores where id_cliente = ? and id_estado_valor = ? and propio = 1",
          cli.id_cliente, value_in_portfolio),
      .saldo_cheter = context.sql.value<Decimal>(
          "select sum(importe) from valores where id_cliente = ? and id_estado_valor = ? and propio <> 1",
          cli.id_cliente, value_in_portfolio),
      .saldocheqpendacred = cliente_saldocheq_pendacred(context, cli.id_cliente, suite::national_currency(context)),
      .limite_credito = cli.cred_ctacte + cli.cred_chepro + cli.cred_cheter,
  };
  // Only the current account and the cheques pending credit count; the two portfolio sums are
  // shown but not added. With a limit of 1800, balances of 1200 and 400 put 1600 in
  // creddisponible, while a total of exactly 1800 goes to sincredito. Either field holds the whole
  // balance, not the difference from the limit, and the other keeps its initial value.
  const Decimal total = balances.saldo_ctacte + balances.saldocheqpendacred;
  (total < balances.limite_credito ? balances.creddisponible : balances.sincredito) = total;
  return balances;
}

class CustomerStatistics : public ProcedureWindow {
 public:
  explicit CustomerStatistics(Context& ctx) : ProcedureWindow(ctx, "Clientes:Estadistica", "Estadistica de Cliente") {}

 private:
  // "Aceptar" calls cancel() because the window edits nothing that would have to be saved.
  ui::Layout layout() override {
    return Column{
        Sheet{"?SHEET",
              Tab{"General", Display{"?CLI:RAZON_SOCIAL", "", cli_.razon_social}.emphasized().stretch(),
                  Form{Group{"", address()}, Group{"", terms()}, credit(), balances()}.columns(2)},
              Tab{"Observaciones", Memo{"?CLI:OBSERVACION", "", cli_.observacion}.read_only()},
              Tab{"Contactos", contacts_.control("?LIST"),
                  Memo{"?CRCT:DESCRIPCION", "Descripción Contacto:", crct_.descripcion}.read_only().lines(4)}},
        Buttons{Button{"?OKBUTTON", "Aceptar", [this] { cancel(); }}.icon(Icon::accept).is_default(),
                cancel_button("?CANCELBUTTON")},
    };
  }

  ui::Layout address() {
    return Form{
        Display{"?CLI:DIRECCION", "Dirección:", cli_.direccion},
        Display{"?CLI:LOCALIDAD_DESCRIP", "Localidad:", cli_.localidad_descrip},
        Display{"?CLI:CP", "C.P.:", cli_.cp},
        Display{"?CLI:PROVINCIA_DESCRIP", "Provincia:", cli_.provincia_descrip},
        Display{"?CLI:CUIT", "Cuit:", cli_.cuit, "P##-########-#P"},
        Display{"?CLI:TELEFONO", "Teléfono:", cli_.telefono},
        Display{"?CLI:EMAIL", "Email:", cli_.email},
        Display{"?CLIEST:DESCRIPCION", "Estado:", estado_.descripcion},
    };
  }

  ui::Layout terms() {
    // Puts a code beside the description of the record it refers to. The description is read from
    // a buffer that load_customer_stats fills, and stays blank when the code has no record.
    const auto described = [](Display code, std::string name, Variable description) {
      return Row{code.width(6).align(ui::Align::right), Display{std::move(name), "", description}.width(28).stretch()};
    };
    return Form{
        described({"?CLI:ID_IVA", "IVA:", cli_.id_iva}, "?IVA:DESCRIPCION", iva_.descripcion),
        Display{"?CLI:PORC_DESCESPECIAL", "Descuento Especial:", cli_.porc_descespecial, "n-6.2"},
        Display{"?CLI:BONIF", "Bonificacion:", cli_.bonif, "n-6.2"},
        described({"?CLI:ID_TIPO_CLI", "Tipo Cliente:", cli_.id_tipo_cli, "n_6B"}, "?CLIT:DESCRIPCION",
                  tipo_.descripcion),
        described({"?CLI:ID_ZONA", "Zona:", cli_.id_zona, "n_6B"}, "?TZON:DESCRIPCION", zona_.descripcion),
        described({"?CLI:ID_TRANSPORTE", "Transporte:", cli_.id_transporte, "n_6B"}, "?PROVE:RAZON_SOCIAL",
                  transporte_.razon_social),
        described({"?CLI:ID_PROMOTOR", "Promotor:", cli_.id_promotor, "n_6B"}, "?CLIPR:DESCRIPCION",
                  promotor_.descripcion),
        described({"?CLI:ID_PUERTO", "Puerto:", cli_.id_puerto}, "?TTP:DESCRIPCION", puerto_.descripcion),
    };
  }

  ui::Layout credit() {
    return Group{"Créditos",
                 Form{
                     Display{"?CLI:CRED_CTACTE", "en Cta. Cte.:", cli_.cred_ctacte, "n-17.2"},
                     Display{"?CLI:CRED_CHEPRO", "en Cheques Propios:", cli_.cred_chepro, "n-17.2"},
                     Display{"?CLI:CRED_CHETER", "en Cheques Terceros:", cli_.cred_cheter, "n-17.2"},
                     Display{"?LOC:LIMITE_CREDITO", "TOTAL CREDITO:", loc_.limite_credito, "n-17.2"}.emphasized(),
                 }};
  }

  ui::Layout balances() {
    // Evaluated once, while the layout is built, so the balances have to be loaded before that. Of
    // the two fields labelled "SALDO TOTAL:" exactly one is shown. With a limit of 0 and a total
    // of 0 the amount goes to sincredito, but as it is zero the within_credit field is the one in
    // sight.
    const bool has_credit_left = loc_.sincredito.is_zero();
    return Group{"Saldo",
                 Form{
                     Display{"?LOC:SALDO_CTACTE", "en Cta. Cte.:", loc_.saldo_ctacte, "n-17.2"},
                     Display{"?LOC:SALDO_CHEPRO", "en Cheques Propios:", loc_.saldo_chepro, "n-17.2"},
                     Display{"?LOC:SALDO_CHETER", "en Cheques Terceros:", loc_.saldo_cheter, "n-17.2"},
                     Display{"?LOC:SALDOCHEQPENDACRED", "Cheq.Pend.Acreditación:", loc_.saldocheqpendacred, "n-17.2"},
                     Display{"?LOC:CREDDISPONIBLE", "SALDO TOTAL:", loc_.creddisponible, "n-17.2B"}
                         .emphasized()
                         .colour(within_credit)
                         .hide(!has_credit_left),
                     Display{"?LOC:SINCREDITO", "SALDO TOTAL:", loc_.sincredito, "n-17.2B"}
                         .emphasized()
                         .colour(beyond_credit)
                         .hide(has_credit_left),
                 }};
  }

  // Returns true even when the customer cannot be read: the user gets the message and then a
  // window with blank fields.
  bool prime() override {
    load_customer_stats();
    return true;
  }

  void load_customer_stats() {
    db::Sql& sql = context.sql;
    const std::optional<Clientes> customer = sql.find<Clientes>(context.handover.id_cliente);
    // Leaves early, so neither the balances nor the CUIT check ever work on a blank customer.
    if (!customer) return context.screen.message("Error al intentar leer el cliente.");
    cli_ = *customer;

    // A missing IVA record is reported but does not stop the load. The lookups after it fall back
    // to a blank record without a message.
    const std::optional<Iva> iva = sql.find<Iva>(cli_.id_iva);
    if (!iva) context.screen.message("Error al intentar leer el IVA");
    iva_ = iva.value_or(Iva{});
    tipo_ = sql.find_or_blank<ClientesTipos>(cli_.id_tipo_cli);
    transporte_ = sql.find_or_blank<Proveedores>(cli_.id_transporte);
    puerto_ = sql.find_or_blank<TabPuertos>(cli_.id_puerto);
    zona_ = sql.find_or_blank<TabZonas>(cli_.id_zona);
    promotor_ = sql.find_or_blank<ClientesPromotores>(cli_.id_promotor);
    // An id of 0 or less means no state to look up, and the description stays blank.
    if (cli_.id_motivo_est > 0) estado_ = sql.find_or_blank<ClientesEstados>(cli_.id_motivo_est);
    // Needs cli_ to be filled, for its id and its three credit limits.
    loc_ = compute_customer_balances(context, cli_);
    // Comes last, so the data is complete by the time a warning interrupts the user.
    check_cuit_registration(context, cli_);
  }

  Clientes cli_;
  Iva iva_;
  ClientesTipos tipo_;
  Proveedores transporte_;
  TabPuertos puerto_;
  TabZonas zona_;
  ClientesPromotores promotor_;
  ClientesEstados estado_;
  CustomerBalances loc_;

  CrmContactos crct_;
  CrmContTipos contact_type_;
  CrmContMotivos contact_reason_;
  // The range reads cli_ when it is called, so the contacts are those of the customer loaded by
  // then. The list cuts the description to 255 characters, while the memo below it is bound to the
  // full text.
  Browse contacts_{context,
                   db::View{crct_}.join(contact_type_, crct_.id_tipo).join(contact_reason_, crct_.id_motivo),
                   {{"Fecha", crct_.fecha_d, "d6"},
                    {"Hora", crct_.fecha_t, "t4"},
                    {"Tipo", contact_type_.descripcion, "s100", 16},
                    {"Motivo", contact_reason_.descripcion, "s100", 26},
                    {"Descripción", [this] { return left(crct_.descripcion, 255); }, "s255", 50}},
                   {.key = &CrmContactos::por_clifec, .range = [this] { return Values{cli_.id_cliente}; }}};
};

}  // namespace

// Only warns: it returns nothing, so a caller cannot tell from it whether the registration is
// valid.
void check_cuit_registration(Context& context, const Clientes& cli) {
  // Customers abroad and final consumers have no registration.
  if (cli.codigo_letra == "E" || suite::is_final_consumer(context, cli.id_iva.str())) return;
  // The empty date is tested first so that it gets its own message instead of being compared with
  // today. A registration that ends today still passes; one that ended yesterday is reported as
  // expired.
  if (cli.fecha_vto_cuit.empty()) {
    context.screen.message("ATENCION: Debe Ingresar la Fecha de Vto. de Inscripción del CUIT", "Fecha inválida",
                           Icon::warning);
  } else if (cli.fecha_vto_cuit < today()) {
    context.screen.message("ATENCION: Fecha de Vto.Inscripción del CUIT vencida", "Fecha Vencida", Icon::warning);
  }
}

void clientes_estadistica(Context& context) { CustomerStatistics(context).run(); }

void CustomerStatisticsOpener::show(int id_cliente) {
  // Returns before close(), so a call without a customer, or with the parameter at anything but 1,
  // leaves a window opened earlier as it is.
  if (id_cliente == 0 || context_.param_int(parameter_) != 1) return;
  if (!options_.beside) {
    // Opened in place, the window shares the caller's context, and the handover keeps this id
    // afterwards.
    context_.handover.id_cliente = id_cliente;
    return clientes_estadistica(context_);
  }
  // Ends the previous window first, so the opener has at most one thread to look after.
  close();
  // The id is captured by value because the new thread may run after show has returned. It is
  // written to that thread's own context, leaving the caller's handover untouched.
  thread_ = context_.app.start([id_cliente](Context& own) {
    own.handover.id_cliente = id_cliente;
    clientes_estadistica(own);
  });
}

void CustomerStatisticsOpener::close() {
  // The stored id is set to 0 before the thread is ended, so a second close() does nothing.
  if (thread_ != 0) context_.app.threads.end(std::exchange(thread_, 0));
}

}  // namespace zelvor::sales
