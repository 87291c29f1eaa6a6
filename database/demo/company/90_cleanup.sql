-- The procedures that wrote the history are no part of a company.

drop procedure demo_collect;
drop procedure demo_bill;
drop procedure demo_instalments;
drop procedure demo_payment;
drop procedure demo_post;
drop procedure demo_totals;
drop procedure demo_take_lines;
drop procedure demo_assortment;
drop procedure demo_line;
drop function demo_voucher;
drop function demo_name;
