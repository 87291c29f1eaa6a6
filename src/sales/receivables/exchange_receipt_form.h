#pragma once

namespace zelvor::suite {
class Context;
}

namespace zelvor::sales {

// RECIBOS:FICHA:DIFCAMBIO: a receipt that collects instalments in other currencies at the rate typed on it. A new one
// with InsertRecord; ChangeRecord corrects only the entry of the stored receipt handed over, and ViewRecord shows it.
void recibos_ficha_difcambio(suite::Context& context);

}  // namespace zelvor::sales
