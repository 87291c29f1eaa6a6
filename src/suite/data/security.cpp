/*
 * Answers what the current user may do by querying the permission tables on each call, so a change
 * there counts from the next question on. Rights and customer types are both matched against one
 * list of numbers, the user's own followed by those of the groups, and a supervisor passes either
 * check without being listed. The last function looks for old pending invoices of the user
 * instead.
 */
#include "suite/data/security.h"

#include "suite/data/context.h"
#include "suite/data/voucher_words.h"
#include "tables/clientes_tipos_usuarios.h"
#include "tables/seg_permisos.h"
#include "tables/seg_useringroup.h"
#include "tables/seg_usuarios.h"

namespace zelvor::suite {
namespace {

Values user_and_groups(Context& context) {
  // The user's own number goes in first, so the list is not empty even for a user without groups.
  Values numbers{context.user()};
  for (const int group : groups_of_user(context)) numbers.emplace_back(group);
  return numbers;
}

}  // namespace

std::vector<int> groups_of_user(Context& context) {
  std::vector<int> groups;
  for (const auto& member : context.sql.select<SegUseringroup>(col(&SegUseringroup::userno) == context.user())) {
    groups.push_back(member.ugrpno);
  }
  return groups;
}

bool is_supervisor(Context& context) {
  return context.sql.find_or_blank<SegUsuarios>(context.user()).flag_supervisor != 0;
}

bool is_granted(Context& context, int right) {
  // The supervisor test comes first and spares the group and permission queries.
  return is_supervisor(context) ||
         context.sql.exists<SegPermisos>(col(&SegPermisos::nro_usuario).in(user_and_groups(context)) &&
                                         col(&SegPermisos::id_permiso) == right);
}

Permission clientes_tipos_verificar_usu(Context& context, int id_tipo_cli, CustomerOperation operation) {
  using Reservation = ClientesTiposUsuarios;
  const Condition of_type = col(&Reservation::id_tipo_cli) == id_tipo_cli;
  // One row for the type, whoever it names, is enough to reserve it; without rows it is open to
  // everybody.
  if (!context.sql.exists<Reservation>(of_type) || is_supervisor(context)) return Permission::granted;

  // The operation picks the column to test. If the only row names user 7 with flag_facturar 1 and
  // flag_cobrar 0, user 7 may invoice but not collect, and user 8 may do neither unless a
  // supervisor.
  const auto flag = operation == CustomerOperation::invoice ? &Reservation::flag_facturar : &Reservation::flag_cobrar;
  const bool listed = context.sql.exists<Reservation>(
      of_type && col(&Reservation::nro_usuario).in(user_and_groups(context)) && col(flag) != 0);
  return listed ? Permission::granted : Permission::refused;
}

bool usuarios_cbtes_pendientes(Context& context, int days) {
  const db::Condition invoices = takes_the_invoice_side("t");
  const std::string oldest =
      context.sql.dialect().first(1,
                                  "select c.id_trans from cbtes c "
                                  "join transacciones x on x.id_trans = c.id_trans "
                                  "join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte "
                                  "where c.id_estado_cbte = ? and c.fecha < ? and x.id_usuario = ? and " +
                                      invoices.sql);
  // The values follow the placeholders: state, date, user, then those of the invoice condition,
  // which ends the statement. The date test is strict: with 3 days on the 10th, an invoice of the
  // 7th does not count and one of the 6th does.
  Values values{Est_Cbte_Pendiente, today() - days, context.user()};
  values.insert(values.end(), invoices.values.begin(), invoices.values.end());
  return !context.sql.run(oldest, values).rows.empty();
}

}  // namespace zelvor::suite
