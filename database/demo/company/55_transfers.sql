-- Goods sent from the central warehouse to Rosario. Each transfer goes with the voucher that takes its goods out
-- just before it: one awaits its dispatch, one is on its way, and one has arrived.

set term ^ ;

execute block as
  declare ago int16;
  declare salida int32;
  declare id int32;
  declare ingreso int32;
  declare estado int16;
begin
  for select dias, final from (select 9 as dias, 2 as final from rdb$database
                               union all select 3, 12 from rdb$database
                               union all select 0, 8 from rdb$database) order by dias desc
      into ago, estado do
  begin
    salida = demo_voucher('TRS', 0, current_date - ago);
    id = demo_voucher('TRA', 0, current_date - ago);
    update cbtes set id_estado_cbte = 2, destinatario = 'Sucursal Rosario', observacion = 'Reposición semanal'
      where id_trans = :salida;
    update cbtes set id_estado_cbte = :estado, id_dep_logico = 'ROS', destinatario = 'Sucursal Rosario',
                     observacion = 'Reposición semanal', fecha_estimada = current_date - :ago + 2
      where id_trans = :id;
    for select t.id from (select :salida as id from rdb$database union all select :id from rdb$database) t
        as cursor v do
    begin
      execute procedure demo_line(v.id, 'LAT-20', 12, 1);
      execute procedure demo_line(v.id, 'LAT-20', 8, 2);
      execute procedure demo_line(v.id, 'SIL-280', 24, 1);
      execute procedure demo_line(v.id, 'TOR-10', 50);
    end
    if (estado <> 8) then
      insert into cbtes_procesos (id_proceso, id_trans, fecha, tipo, estado, fecha_estado, id_usuario)
        select coalesce(max(id_proceso), 0) + 1, :id, current_date - :ago + time '08:00', 'T', 'P',
               current_date - :ago + time '08:00', 2
        from cbtes_procesos;

    -- What arrived went into Rosario's stock, drawing on the transfer's lines.
    if (estado = 2) then
    begin
      ingreso = demo_voucher('TI2', 0, current_date - ago + 1);
      update cbtes set id_estado_cbte = 2, destinatario = 'Sucursal Rosario', id_trans_origen = :salida,
                       observacion = 'Reposición semanal Transac.: ' || :salida
        where id_trans = :ingreso;
      insert into cbtes_items (id_trans, item, orden, id_producto, descripcion_producto, id_unidad_medida,
                               id_estado_cbte, cantidad, bultos, cantidad_saldo, lote, flag_qa, fecha_qa, fecha_venc,
                               id_cliente)
        select :ingreso, item, orden, id_producto, descripcion_producto, id_unidad_medida, 2, cantidad, 1, cantidad,
               lote, 'A', current_date - :ago + 1, fecha_venc, 0
        from cbtes_items where id_trans = :id;
      insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad, importe, fecha)
        select :id, item, :ingreso, item, cantidad, 0, current_date - :ago + 1 from cbtes_items where id_trans = :id;
      update cbtes_items set cantidad_saldo = 0, id_estado_cbte = 2 where id_trans = :id;
    end
  end
end^

set term ; ^
