/*
 * Provides a small window built on the common frame, and a fixture that opens it with a chosen
 * request. The layout ties each control to a member of the window, while the constructor registers
 * the remembered fields and an extra tab stop. Tests find the controls by their "?" names and rely
 * on their order, so changing either changes what the tests mean.
 */
#pragma once

#include "sales/frame/procedure_window.h"
#include "suite/data/security.h"
#include "suite/framework/browse.h"
#include "support/program/program_test.h"
#include "tables/clientes.h"

namespace zelvor::testing {

// A window with one of each thing that the frame works on.
class SampleWindow : public sales::ProcedureWindow {
 public:
  explicit SampleWindow(suite::Context& ctx)
      : ProcedureWindow(ctx, "Muestra:Ficha", "Muestra", {.keyboard_navigation = true}) {
    // The name given here is the key under which the value is stored, so a test that writes a
    // preset has to use the same one.
    remember("Loc:Fecha", fecha_);
    remember("Loc:Importe", importe_);
    add_tab_stop("?LOC:ACTIVO", "?LOC:CLAVE");
  }

 private:
  ui::Layout layout() override {
    using namespace ui::layout;
    return Column{
        Form{Entry{"?LOC:NOTA", "Nota:", nota_}, date_field(Entry{"?LOC:FECHA", "Fecha:", fecha_}, "?CALENDARIO"),
             Check{"?LOC:ACTIVO", "Activo", activo_}, Entry{"?LOC:IMPORTE", "Importe:", importe_, "n-12.2"},
             Entry{"?LOC:CLAVE", "Clave:", clave_}.masked()},
        Sheet{"?SHEET", clientes_.tab("Por código", {}), clientes_.tab("Por nombre", {.key = &Clientes::por_descrip}),
              shown_with_right(suite::right_pending_tab, Tab{"Pendientes"}.named("?TABADM"))},
        clientes_.control("?LIST"),
        Buttons{needs_right(suite::right_void_invoice, Button{"?ANULAR", "Anular"}), ok_button(), cancel_button()},
    };
  }

  Text<20> nota_;
  Date fecha_;
  bool activo_ = false;
  Money importe_;
  Text<20> clave_;
  Clientes cli_;
  // Keep this below cli_: members are initialised in the order they are declared, and the view and
  // columns refer to cli_.
  suite::Browse clientes_{context, db::View{cli_}, {{"Código", cli_.id_cliente}, {"Nombre", cli_.razon_social}}};
};

class SampleWindowTest : public ProgramTest {
 protected:
  void open_sample(suite::Request request = suite::NoRequest) {
    start([request](suite::Context& own) {
      // Set before the window is built, so that the constructor and run() both find the request in
      // the context.
      own.request = request;
      SampleWindow(own).run();
    });
  }
};

}  // namespace zelvor::testing
