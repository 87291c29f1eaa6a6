-- Accounts, currencies, means of payment and taxes.

-- Id, alias, number, name, kind, whether it needs a cost centre.
insert into plan_ctas_cuentas_contables values (1, 1101, '1.1.01', 'Caja', '', 0);
insert into plan_ctas_cuentas_contables values (2, 1102, '1.1.02', 'Valores a depositar', '', 0);
insert into plan_ctas_cuentas_contables values (3, 1103, '1.1.03', 'Tarjetas a cobrar', '', 0);
insert into plan_ctas_cuentas_contables values (4, 1201, '1.2.01', 'Deudores por ventas', '', 0);
insert into plan_ctas_cuentas_contables values (5, 1202, '1.2.02', 'Deudores del exterior', '', 0);
insert into plan_ctas_cuentas_contables values (6, 1301, '1.3.01', 'Retenciones sufridas', '', 0);
insert into plan_ctas_cuentas_contables values (7, 2101, '2.1.01', 'IVA débito fiscal', '', 0);
insert into plan_ctas_cuentas_contables values (8, 2102, '2.1.02', 'Percepciones de Ingresos Brutos', '', 0);
insert into plan_ctas_cuentas_contables values (9, 2103, '2.1.03', 'Impuestos internos a pagar', '', 0);
insert into plan_ctas_cuentas_contables values (10, 4101, '4.1.01', 'Ventas', '+', 0);
insert into plan_ctas_cuentas_contables values (11, 4102, '4.1.02', 'Ventas al exterior', '+', 0);
insert into plan_ctas_cuentas_contables values (12, 4201, '4.2.01', 'Diferencias de cambio ganadas', '+', 0);
insert into plan_ctas_cuentas_contables values (13, 4202, '4.2.02', 'Diferencias de cambio perdidas', '-', 0);
insert into plan_ctas_cuentas_contables values (14, 5101, '5.1.01', 'Descuentos y ajustes', '-', 0);
insert into centro_costos values ('COM', 'Comercial');
insert into centro_costos values ('ADM', 'Administración');

insert into valores_monedas values ('PES', 'Pesos', '$', 1);
insert into valores_monedas values ('DOL', 'Dólares', 'U$S', 1000);

insert into cajas (id_caja, descripcion, id_unid_negocio) values (1, 'Caja Central', 'MAY');
insert into cajas_periodos (id_periodo_caja, id_caja, id_estado_caja) values (1, 1, 1);
insert into conceptos values (1, 'Ventas y cobranzas', 1201);
insert into bancos values (1, 'Banco del Litoral Unido');
insert into valores_estados values (1, 'Ingresado');
insert into valores_estados values (3, 'En cartera');
insert into valores_estados values (9, 'Rechazado');
insert into valores_tipos values ('EFE', 'Efectivo', 1101);
insert into valores_tipos values ('CH3', 'Cheque de terceros', 1102);
insert into valores_tipos values ('TAR', 'Tarjeta', 1103);
insert into valores_tipos values ('FIN', 'Financiación', 1201);
insert into valores_tipos values ('AJU', 'Ajuste', 5101);
insert into valores_tipos values ('CUP', 'Cupón de descuento', 5101);
insert into valores_tarjetas_cred (id_tarjeta, descripcion, tipo_cupon) values ('TCRED', 'Tarjeta de crédito', '');
insert into valores_tarjetas_cred (id_tarjeta, descripcion, tipo_cupon) values ('CREDI', 'Crédito de la casa', 'F');
insert into valores_tarjetas_cred (id_tarjeta, descripcion, tipo_cupon) values ('CUPON', 'Cupón por importe', 'I');

insert into cbtes_cond_pago values (1, 'Contado', 0);
insert into cbtes_cond_pago values (2, 'Cuenta corriente 30 días', 30);
insert into cbtes_cond_pago values (3, 'Tres cuotas mensuales', 30);
insert into cbtes_cond_pago_items (id_cond_pago, item, cant_cuotas, porcentaje) values (3, 1, 1, 40);
insert into cbtes_cond_pago_items (id_cond_pago, item, cant_cuotas, porcentaje) values (3, 2, 2, 30);
insert into cbtes_cond_zlvs (id_cond_zlv, descripcion, porc_bonificacion) values ('NOR', 'Venta normal', 0);
insert into cbtes_cond_zlvs (id_cond_zlv, descripcion, porc_bonificacion)
  values ('MAY', 'Por mayor, 10 % de bonificación', 10);

-- The code of registered taxpayers is a number because the parameter Iva_RI is one.
insert into iva values ('1', 'Responsable Inscripto', 'A', 1);
insert into iva values ('CF', 'Consumidor Final', 'B', 1);
insert into iva values ('EXE', 'Exento', 'B', 1);
insert into iva values ('EXP', 'Cliente del Exterior', 'E', 0);
insert into productos_tasaiva values ('21', 21);
insert into productos_tasaiva values ('105', 10.5);
insert into productos_tasaiva values ('27', 27);
insert into productos_tasaiva values ('0', 0);
insert into cbtes_reten_tipos (id_tipo_reten, descripcion, clase, reten_sobre, porc, id_cta_contable)
  values ('IIBB', 'Percepción de Ingresos Brutos', 'P', 'G', 3, 2102);
insert into cbtes_reten_tipos (id_tipo_reten, descripcion, clase, reten_sobre, porc, id_cta_contable)
  values ('RGAN', 'Retención de Ganancias', 'R', 'G', 2, 1301);
