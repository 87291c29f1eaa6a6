/*
 * Gathers a customer's cards from three tables, shows them in a small window and answers the
 * chosen one. The query runs once, while the window is built; after that the list works on the
 * vector in memory.
 */
#include "suite/lookups/payment_means.h"

#include "suite/framework/window_manager.h"
#include "ui/queue_list.h"

namespace zelvor::suite {
namespace {

// The union drops a card and number pair that repeats between the tables, and the join drops cards
// missing from valores_tarjetas_cred.
std::vector<PaymentMeans> customers_cards(db::Sql& sql, int id_cliente) {
  std::vector<PaymentMeans> cards;
  for (const auto& row : sql.rows(R"(
      select t.id_tarjeta, used.tarjeta_nro, t.descripcion
      from (select id_tarjeta, tarjeta_nro from valores where id_cliente = ?
            union select id_tarjeta, tarjeta_nro from cbtes where id_cliente = ?
            union select id_tarjeta, '' from clientes where id_cliente = ?) used
      join valores_tarjetas_cred t on t.id_tarjeta = used.id_tarjeta
      order by t.descripcion, t.id_tarjeta, used.tarjeta_nro desc)",
                                  id_cliente, id_cliente, id_cliente)) {
    PaymentMeans card{row[0].text(), trim(row[1].text()), row[2].text()};
    const bool listed_with_number = !cards.empty() && cards.back().id_tarjeta == card.id_tarjeta;
    // Rows of one card are adjacent, and the descending number puts blanks last. A card with rows
    // "1234" and blank gives one entry; a card with only a blank row is still listed, without
    // number.
    if (!card.tarjeta_nro.empty() || !listed_with_number) cards.push_back(std::move(card));
  }
  return cards;
}

class PaymentMeansWindow : public WindowManager {
 public:
  PaymentMeansWindow(Context& ctx, int id_cliente)
      : WindowManager(ctx, "MediosPagos:Elegir", "Medios de Pago del Cliente"),
        cards_(customers_cards(ctx.sql, id_cliente)) {
    list_.on_chosen = [this] { window.press("?SELECT"); };
  }

  // Needs a selected row, which is why the OK button is enabled only when there is one.
  const PaymentMeans& selected() const { return *list_.selected(); }

 private:
  ui::Layout layout() override {
    return Column{
        list_.control("?LIST").lines(6),
        Label{"El cliente no tiene tarjetas registradas."}.hide(!cards_.empty()),
        Buttons{ok_button("?SELECT", "&Elegir").enabled_when([this] { return list_.has_selection(); }),
                cancel_button()},
    };
  }

  // Must stay declared before `list_`, which is built on it.
  std::vector<PaymentMeans> cards_;
  ui::QueueList<PaymentMeans> list_{cards_,
                                    {{"Código", &PaymentMeans::id_tarjeta, "s20", 10},
                                     {"Tarjeta", &PaymentMeans::descripcion, "s50", 28},
                                     {"Número", &PaymentMeans::tarjeta_nro, "s50", 25}}};
};

}  // namespace

std::optional<PaymentMeans> mediospagos_elegir(Context& context, int id_cliente) {
  PaymentMeansWindow window(context, id_cliente);
  if (window.run() != RequestCompleted) return std::nullopt;
  // The answer is a copy, so it outlives the window and its vector.
  return window.selected();
}

}  // namespace zelvor::suite
