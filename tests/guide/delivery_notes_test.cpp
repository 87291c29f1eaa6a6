// docs/guia/remitos.md

#include <gmock/gmock.h>

#include "clerk_test.h"

namespace zelvor::testing {
namespace {

using namespace ui::keys;

using DeliveryNotes = ClerkTest;

// Takes one note from complete to dispatched with Alt+D and back with Alt+O, and checks both the
// list and the stored state after each step. The order matters, since the return is accepted only
// from the dispatched state.
TEST_F(DeliveryNotes, ANoteIsDispatchedAndBroughtBackToComplete) {
  menu("Remitos", "Despacho de remitos");
  EXPECT_EQ(user.title(), "Confirmación/Despacho de Remitos");
  keys({end});
  EXPECT_EQ(user.selected("?BROWSE:1", "Comprobante"), "REM R 0001-00000054");
  EXPECT_EQ(user.selected("?BROWSE:1", "Destinatario"), "Bazar Industrial Yapeyú");
  EXPECT_EQ(user.selected("?BROWSE:1", "Estado"), "Cumplido");
  const auto state = [this] {
    return db.rows("select c.id_estado_cbte from cbtes c where c.id_tipo_cbte = 'REM' and c.comprobante_nro = 54");
  };
  // Read before any key changes the note, so the test needs no fixed state id: the value must
  // differ after the dispatch and be equal again after the return.
  const Rows complete = state();

  keys({alt(U'd')});
  EXPECT_EQ(user.answer(), "¿Está seguro que quiere Confirmar el Comprobante ?");
  EXPECT_EQ(user.answer(), "Actualización Satisfactoria.");
  EXPECT_EQ(user.selected("?BROWSE:1", "Comprobante"), "REM R 0001-00000054");
  EXPECT_EQ(user.selected("?BROWSE:1", "Estado"), "Remito despachado");
  EXPECT_NE(state(), complete);

  keys({alt(U'o')});
  EXPECT_EQ(user.answer(), "¿Está seguro que quiere dar por Completo el Comprobante ?");
  EXPECT_EQ(user.answer(), "Actualización Satisfactoria.");
  EXPECT_EQ(user.selected("?BROWSE:1", "Estado"), "Cumplido");
  EXPECT_EQ(state(), complete);
  // The note is complete again by now, so the same key brings a refusal in place of the question.
  keys({alt(U'o')});
  EXPECT_EQ(user.answer(), "Solo se pueden volver a Completo remitos en estado Despachado.");
  keys({escape});
  EXPECT_FALSE(user.has_window());
}

}  // namespace
}  // namespace zelvor::testing
